/*
 * Checks how DailyRewardController switches between a claim button and a countdown, following the
 * NextZipsClaim date of the cached user. Tests sign a player in, build the controller on a bare
 * text and button, and move the date through ZarvoUser::UpdateUser, which an active controller
 * answers at once. A real claim goes to the local backend, so its outcome is waited for with
 * StepUntil.
 */
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/competition/daily_reward_controller.hpp"

#include <chrono>

namespace bw::test {
namespace {

// The home screen's daily reward against the local backend.
class DailyRewardTest : public AccountScreenFixture {
protected:
    DailyRewardController& MakeReward() {
        return AddConfigured<DailyRewardController>("Daily Reward", [&](DailyRewardController& reward) {
            reward.waitText = &_flow->test.Add<engine::Text>("Wait Text");
            reward.claimButton = &_flow->test.Add<engine::Button>("Claim Button");
        });
    }
    // The cached user with its next claim `fromNow` away.
    static void NextClaimIn(std::chrono::milliseconds fromNow) {
        // Needs a signed-in user. The copy goes back through UpdateUser, which is how the
        // controller hears of the change; a negative `fromNow` gives a date already passed.
        User user = *ZarvoUser::GetUser();
        user.NextZipsClaim = DateTime::FromSystemTime(std::chrono::system_clock::now() + fromNow);
        ZarvoUser::UpdateUser(user);
    }
    // Interactable is checked as well, because a click turns it off before the claim is answered.
    static bool Claimable(const DailyRewardController& reward) {
        return reward.claimButton->gameObject().activeSelf() && reward.claimButton->interactable &&
               !reward.waitText->gameObject().activeSelf();
    }
    static bool Waiting(const DailyRewardController& reward) {
        return !reward.claimButton->gameObject().activeSelf() && reward.waitText->gameObject().activeSelf();
    }
};

TEST_F(DailyRewardTest, SignedOutThePlayerIsAskedToLogIn) {
    DailyRewardController& reward = MakeReward();
    EXPECT_FALSE(reward.claimButton->interactable);
    EXPECT_TRUE(reward.waitText->gameObject().activeSelf());
    EXPECT_EQ(reward.waitText->text, "Please log in to claim your daily reward");
}

TEST_F(DailyRewardTest, APassedClaimDateShowsTheButtonAndAClaimStartsTheNextWait) {
    SignUpSocially("dee@example.com", "dee");
    const int zips = ZarvoUser::GetUser()->Zips;
    DailyRewardController& reward = MakeReward();
    EXPECT_TRUE(Claimable(reward)) << "a new player's daily zips are live";

    reward.claimButton->onClick.Invoke();
    EXPECT_FALSE(reward.claimButton->interactable);
    ASSERT_TRUE(StepUntil([&] { return Waiting(reward); })) << Errors();
    // The next claim is a day away: a full 24 hours reads "1D 00:00:00", and a second later the
    // text is "23:59:59". The prefix allows for the frames spent waiting.
    EXPECT_TRUE(reward.waitText->text == "1D 00:00:00" || reward.waitText->text.starts_with("23:59:"))
        << reward.waitText->text;
    EXPECT_TRUE(StepUntil([&] { return ZarvoUser::GetUser()->Zips > zips; })) << "the refreshed user";
    const std::vector<std::string> sent = EventNames();
    EXPECT_NE(std::ranges::find(sent, "claimedDailyReward"), sent.end());
}

TEST_F(DailyRewardTest, AClaimNinetySecondsAwayCountsDownAndTheButtonComesWhenItIsReached) {
    SignUpSocially("eli@example.com", "eli");
    DailyRewardController& reward = MakeReward();
    NextClaimIn(std::chrono::seconds(90));
    EXPECT_TRUE(Waiting(reward));
    EXPECT_EQ(reward.waitText->text, "00:01:30");
    EXPECT_TRUE(StepUntil([&] { return reward.waitText->text == "00:01:29"; }, 3.0));

    NextClaimIn(std::chrono::milliseconds(1200));
    // Part seconds round up, so 1.2 s reads as 2. For the same reason 90 s still reads "00:01:30"
    // a few milliseconds later.
    EXPECT_EQ(reward.waitText->text, "00:00:02");
    EXPECT_TRUE(StepUntil([&] { return Claimable(reward); }, 5.0));
}

TEST_F(DailyRewardTest, DisabledTheCountdownStopsAndUpdatesAreNotFollowed) {
    SignUpSocially("fay@example.com", "fay");
    DailyRewardController& reward = MakeReward();
    NextClaimIn(std::chrono::seconds(90));
    reward.gameObject().SetActive(false);
    // The date passes while the controller is disabled. The screen keeps waiting until it is
    // enabled again and reads the user anew.
    NextClaimIn(std::chrono::seconds(-1));
    EXPECT_TRUE(Waiting(reward));
    reward.gameObject().SetActive(true);
    EXPECT_TRUE(Claimable(reward));
}

} // namespace
} // namespace bw::test
