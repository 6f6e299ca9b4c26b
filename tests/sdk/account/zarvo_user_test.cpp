/*
 * Exercises the signed-in user's data against the backend: refreshing, notifications, reward
 * claims, the analytics id, deletion and log-out. Each test starts with hana signed up, triggers
 * one operation, and steps frames until its answer shows in the user, the balances, the events or
 * the log. A user, its listeners and its notifications are reached through static members of
 * ZarvoUser, so a callback that refers to a test's local variables has to be removed before that
 * test ends. Expired tokens are produced by moving the clock with Advance.
 */
#include "localbackend/notification_store.hpp"
#include "localbackend/sqlite_database.hpp"
#include "localbackend/user_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "tests/sdk/account/account_fixture.hpp"

namespace bw::test {
namespace {

using platform_sdk::ProductAnalytics;

class ZarvoUserTest : public AccountFixture {
protected:
    // The base SetUp has to run first, since the sign-up needs the game it opens.
    void SetUp() override {
        AccountFixture::SetUp();
        SignUpSocially("hana@example.com", "hana");
    }

    // Notifications for `username`, made `count` minutes apart in shuffled order; the newest is minute 0.
    void AddNotifications(const std::string& username, int count) {
        SqliteDatabase db(_folder / "backend.sqlite");
        db.Transaction([&] {
            // The user must exist already, as the result is used without a check.
            const std::string userId = UserStore(db).FindByUsername(username)->id;
            NotificationStore notifications(db);
            const std::int64_t now = 4'000'000'000'000;
            for (int i = 0; i < count; ++i) {
                // For 40 the minutes run 0, 7, 14, 21, 28, 35, then 42 % 40 = 2, and so on. A
                // count divisible by 7 would repeat minutes, and with them the ids: for 14, i = 0
                // and i = 2 both give 0.
                const int minute = (i * 7) % count; // 7 and 40 share no factor: every minute once
                notifications.Add({"n" + std::to_string(minute), userId, 1, std::nullopt,
                                   "m" + std::to_string(minute), false, "Minute " + std::to_string(minute),
                                   "body", now - minute * 60'000});
            }
        });
    }
};

TEST_F(ZarvoUserTest, NotificationsKeepTheTwentyFiveNewestNewestFirst) {
    AddNotifications("hana", 40);
    int updates = 0;
    ZarvoUser::OnNotificationsUpdated.Add(Action([&] { ++updates; }, &_user->gameObject()));
    _user->FetchNotifications();
    ASSERT_TRUE(StepUntil([&] { return updates == 1; }));
    const auto& list = ZarvoUser::Notifications();
    // Of the 40 stored, the 25 newest remain, which are minutes 0 to 24, so the index in the list
    // equals the minute in the title.
    ASSERT_EQ(list.size(), ZarvoUser::MAX_NOTIFICATIONS);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].Title.value_or(""), "Minute " + std::to_string(i));
    }
    // The listener counts into a local variable and the event outlives the test, so it must not
    // stay registered.
    ZarvoUser::OnNotificationsUpdated.Clear();
}

TEST_F(ZarvoUserTest, AFailedRefreshLogsOutAndWipesTheWholeStore) {
    // A key that has nothing to do with the account, to show that the log-out wipes the entire
    // store and not just the user's keys.
    engine::PlayerPrefs::SetInt("BreezeWayCurrentLevelIndex", 4);
    _events.clear();
    // Two days on, the access token has expired.
    Advance(std::chrono::hours(48));
    // The callback belongs to a successful refresh only; here it must never run.
    _user->RefreshLocalUser([this] { _events.push_back("refreshed"); });
    ASSERT_TRUE(StepUntil([&] { return Saw("loggedOut"); }));
    EXPECT_FALSE(Saw("refreshed"));
    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "Failed to fetch user, logging out"), 1);
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    for (const char* key :
         {"JWT", "LoginProvider", "User", "BreezeWayCurrentLevelIndex", "isAnalyticsCustomUserDataSet"}) {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    }
    // The log-out also brings the game back to the play state.
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoPlay());
    EXPECT_EQ(ZarvoUser::GetUser(), nullptr);
    EXPECT_EQ(EventNames().back(), "loggedOut");
    EXPECT_FALSE(ZarvoAuth::StoredProvider());
}

// A refresh sent before a log-out must not bring the user back when its answer comes after it.
TEST_F(ZarvoUserTest, ARefreshAnsweredAfterALogOutIsDropped) {
    bool refreshed = false;
    int notificationUpdates = 0;
    ZarvoUser::OnNotificationsUpdated.Add(Action([&] { ++notificationUpdates; }, &_user->gameObject()));
    _user->RefreshLocalUser([&] { refreshed = true; });
    _user->FetchNotifications();
    // No frame is stepped between the two requests and the log-out, so both answers are still
    // outstanding when the user goes.
    ZarvoUser::Logout();
    ASSERT_TRUE(StepUntil([&] {
        return _logs.Count(engine::LogLevel::Warning,
                           "The user answer arrived after a log-out and is dropped") == 1;
    }));
    // The wait above covers only the user's answer; these frames give the notifications' answer
    // time to arrive as well.
    for (int frame = 0; frame < 30; ++frame) {
        _flow->test.Step();
    }
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(ZarvoUser::GetUser(), nullptr);
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    EXPECT_EQ(notificationUpdates, 0);
    ZarvoUser::OnNotificationsUpdated.Clear();
}

TEST_F(ZarvoUserTest, LogoutWhenSignedOutDoesNothing) {
    // Signs out the user from SetUp. The key is written after this, because this first log-out
    // would wipe it; the second one must leave it alone.
    ZarvoUser::Logout();
    engine::PlayerPrefs::SetInt("kept", 1);
    _events.clear();
    const std::size_t sent = ProductAnalytics::Events().size();
    ZarvoUser::Logout();
    EXPECT_TRUE(_events.empty());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("kept"));
    EXPECT_EQ(ProductAnalytics::Events().size(), sent);
}

TEST_F(ZarvoUserTest, TheAnalyticsIdPatchHasItsExactBody) {
    const std::string body = ZarvoUser::AnalyticsIdBody("abc");
    EXPECT_EQ(body, "{ \"byteBrewId\": \"abc\" }");
    // The spaces count too: 20 characters surround the id, and "abc" adds 3.
    EXPECT_EQ(body.size(), 23u);

    // After the sign-in the backend holds this installation's id.
    SqliteDatabase db(_folder / "backend.sqlite");
    const auto stored = [&] {
        return db.Transaction([&] { return UserStore(db).FindByUsername("hana")->analyticsId.value_or(""); });
    };
    // The patch is sent in the background after the sign-in, so the stored value is polled until
    // it matches.
    EXPECT_TRUE(StepUntil([&] { return stored() == ProductAnalytics::GetUserID(); })) << stored();
}

TEST_F(ZarvoUserTest, WithoutAnAnalyticsIdNothingIsPatched) {
    ProductAnalytics::Reset("");
    _user->PatchUserAnalyticsID();
    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "analytics identifier is null"), 1);
}

TEST_F(ZarvoUserTest, DailyClaimRefreshesTheBalancesAndAFailedOneStillReportsNone) {
    const int zips = ZarvoUser::GetUser()->Zips;
    std::vector<std::optional<User>> answers;
    _user->ClaimZips([&](std::optional<User> answer) { answers.push_back(std::move(answer)); });
    // The claim's answer and the refreshed balance arrive separately, so the wait covers both.
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1 && ZarvoUser::GetUser()->Zips == zips + 500; }));
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(SharedSOs::SoftCurrency()->v(), zips + 500);
    const auto& claim = ProductAnalytics::Events().back();
    EXPECT_EQ(claim.name, "claimedDailyReward");
    EXPECT_EQ(claim.parameters, (std::map<std::string, std::string>{
                                    {"type", "ClaimZips"}, {"amount", "500"}, {"unit", "Zip"}}));

    // Claimed already: the answer is none, and it comes after the refresh started.
    _user->ClaimZips([&](std::optional<User> answer) { answers.push_back(std::move(answer)); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_FALSE(answers[1]);
    // A refused claim leaves the player signed in, whereas a failed refresh logs out.
    EXPECT_TRUE(ZarvoAuth::IsLogged());
}

TEST_F(ZarvoUserTest, FirstWorldCupRewardRefreshesTheGems) {
    const int gems = ZarvoUser::GetUser()->Gems;
    _user->ClaimFirstWorldCupReward();
    ASSERT_TRUE(StepUntil([&] { return ZarvoUser::GetUser()->Gems == gems + 50; }));
    // The shared hard currency follows Gems, as the soft currency follows Zips.
    EXPECT_EQ(SharedSOs::HardCurrency()->v(), gems + 50);
    EXPECT_EQ(EventNames().back(), "claimedFirstWorldCupReward");
}

TEST_F(ZarvoUserTest, DeletionLogsOutEvenWhenTheBackendRefuses) {
    _user->DeleteAccount();
    ASSERT_TRUE(StepUntil([&] { return Saw("loggedOut"); }));
    SqliteDatabase db(_folder / "backend.sqlite");
    // The first deletion is accepted, so the user's row is gone and not merely the local session.
    EXPECT_FALSE(db.Transaction([&] { return UserStore(db).FindByUsername("hana").has_value(); }));

    SignUpSocially("ida@example.com", "ida");
    _events.clear();
    Advance(std::chrono::hours(48)); // the token no longer counts: the deletion is refused
    // The backend cannot accept this request, yet the player is logged out just the same.
    _user->DeleteAccount();
    ASSERT_TRUE(StepUntil([&] { return Saw("loggedOut"); }));
    EXPECT_FALSE(ZarvoAuth::IsLogged());
}

TEST_F(ZarvoUserTest, ListenersFollowTheUser) {
    struct Follower : UserListener {
        // Names are copied into strings, because the user passed in may be replaced by a later
        // update.
        std::vector<std::string> seen;
        void OnUserUpdated(const User* user) override {
            seen.push_back(user != nullptr ? std::string(user->Username.value_or("")) : "none");
        }
    };
    Follower& follower = _flow->test.Add<Follower>("Follower");
    // This clears only the user and not the token, so the refresh below can still fetch hana
    // again.
    ZarvoUser::UpdateUser(std::nullopt);
    _user->RefreshLocalUser(nullptr);
    // Exactly two calls are expected: adding the listener does not report the current user by
    // itself.
    ASSERT_TRUE(StepUntil([&] { return follower.seen.size() == 2; }));
    EXPECT_EQ(follower.seen, (std::vector<std::string>{"none", "hana"}));
    EXPECT_EQ(SharedSOs::HardCurrency()->v(), ZarvoUser::GetUser()->Gems);
}

} // namespace
} // namespace bw::test
