/*
 * Tests of the play mode: how it is written, logged and announced, how signing in and out moves
 * it, and how it decides, together with the cached user's zips, whether a tournament may be
 * played. Mode, user and game state are reached through static calls, so loops that sign in also
 * sign out before their next row. SetRarity stays silent when the mode does not change, while
 * SetCurrent announces even then. The last test checks the texts shown for modes, currencies and
 * units.
 */
#include "sdk/api/api_context.hpp"
#include "sdk/competition/brawl_type_extensions.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/model/string_extensions.hpp"
#include "tests/sdk/competition/rarity_fixture.hpp"

namespace bw::test {
namespace {

using ZarvoRarityTest = RarityFixture;

TEST_F(ZarvoRarityTest, ASetToTheCurrentModeIsLoggedAndAnnouncedToNobody) {
    RarityRecorder recorder;
    // The mode starts as Practice, so this call changes nothing: it must leave a log line with the
    // same name twice, and no event.
    ZarvoRarity::SetRarity(Rarity::Practice);
    EXPECT_TRUE(_logs.Contains("Setting Rarity to Practice, previous was Practice"));
    EXPECT_TRUE(recorder.seen.empty());

    // Two equal calls give two log lines but one event. The line with Limited as the previous mode
    // shows that the second call ran and found nothing to announce.
    ZarvoRarity::SetRarity(Rarity::Limited);
    ZarvoRarity::SetRarity(Rarity::Limited);
    EXPECT_TRUE(_logs.Contains("Setting Rarity to Limited, previous was Practice"));
    EXPECT_TRUE(_logs.Contains("Setting Rarity to Limited, previous was Limited"));
    EXPECT_EQ(recorder.seen, std::vector<Rarity>{Rarity::Limited});
    EXPECT_EQ(ApiContext::Current().CurrentRarity(), Rarity::Limited) << "the endpoints read the same mode";

    // The plain write announces even the same mode.
    ZarvoRarity::SetCurrent(Rarity::Limited);
    EXPECT_EQ(recorder.seen, (std::vector<Rarity>{Rarity::Limited, Rarity::Limited}));
}

TEST_F(ZarvoRarityTest, PracticeWhileSignedInSignsOutFirstSoListenersSeePracticeTwice) {
    RarityRecorder recorder;
    SignIn("racer");
    ZarvoRarity::SetRarity(Rarity::Epic);
    // Starting from the shop makes the later move to the play state visible; the final check on
    // the state depends on it.
    GameState::SetState(_flow->zarvoShop);
    ASSERT_TRUE(ZarvoAuth::IsLogged());

    ZarvoRarity::SetRarity(Rarity::Practice);
    // Common comes from the sign-in, which lifts Practice, and Epic from the explicit set. The
    // first Practice is the sign-out dropping the mode, the second is the requested write, which
    // still announces although the mode is already there.
    EXPECT_EQ(recorder.seen,
              (std::vector<Rarity>{Rarity::Common, Rarity::Epic, Rarity::Practice, Rarity::Practice}));
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    EXPECT_FALSE(EncryptedPrefs::HasKey("User")) << "signing out clears the store";
    EXPECT_EQ(ZarvoUser::GetUser(), nullptr);
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
}

TEST_F(ZarvoRarityTest, ASignInLiftsOnlyPracticeAndASignOutDropsAnyModeToPractice) {
    struct Case {
        Rarity before;
        Rarity afterSignIn;
    };
    const std::vector<Case> cases{
        {Rarity::Practice, Rarity::Common}, {Rarity::Limited, Rarity::Limited}, {Rarity::Epic, Rarity::Epic}};
    // Numbering the players gives each row its own username, player0 to player2, so no row signs
    // in to an account used by an earlier one.
    int player = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(MemberName(row.before)));
        ZarvoRarity::SetRarity(row.before);
        SignIn("player" + std::to_string(player++));
        // Practice becomes Common because a signed-in player leaves it, but a Limited or Epic
        // choice made before signing in must survive.
        EXPECT_EQ(ZarvoRarity::Current(), row.afterSignIn);
        ZarvoUser::Logout();
        EXPECT_EQ(ZarvoRarity::Current(), Rarity::Practice);
    }
}

TEST_F(ZarvoRarityTest, ADuplicateSingletonLeavesTheLiveOnesSubscriptionsInPlace) {
    engine::LogCapture logs;
    // The duplicate is dealt with during the step, so the log can only be checked after it. If its
    // removal also took away the live object's subscriptions, the sign-in below would leave the
    // mode at Practice.
    _flow->test.Add<ZarvoRarity>("Second Zarvo Rarity");
    _flow->test.Step();
    EXPECT_TRUE(logs.Contains("Destroying duplicate one."));
    SignIn("second");
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Common);
    ZarvoUser::Logout();
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Practice);
}

class CanPlayTournamentTest : public RarityFixture {
protected:
    // A new player of the backend holding exactly `zips`, signed in: the account's first zips go on an Epic
    // World Cup play, then a solo level's score brings the balance to the amount.
    void SignInWithZips(const std::string& username, int zips) {
        const std::string token = SignIn(username);
        // Spending the starting zips first gives a known balance of 0, so the score patched below
        // equals the final balance: a score of 1999 leaves 1999 zips.
        ASSERT_EQ(StartLevel(token, {{"tournamentId", LiveTournamentId("epic")}}).status, 200);
        ASSERT_EQ(Me(token).Zips, 0);
        const auto solo = Decode<SoloLevel>(StartLevel(token, {{"avatarRarity", "common"}}));
        ASSERT_EQ(PatchScore(token, std::string(*solo.Id), zips).status, 200);
        // The score went straight to the backend, so the cached user has to be reloaded before its
        // zips match. CanPlayTournament is tested against that cached user.
        RefreshUser();
        ASSERT_NE(ZarvoUser::GetUser(), nullptr);
        ASSERT_EQ(ZarvoUser::GetUser()->Zips, zips);
    }
};

TEST_F(CanPlayTournamentTest, FollowsTheModeAndTheCachedUsersZipsAtTheEntryPrices) {
    // Pins the prices, so that the rows below stand for 1999, 2000, 4999 and 5000 zips: one below
    // and exactly at each price. An exact match is enough to play.
    static_assert(ZarvoGames::LIMITED_PRICE == 2000 && ZarvoGames::EPIC_PRICE == 5000);
    struct Case {
        int zips;
        bool limited;
        bool epic;
    };
    const std::vector<Case> cases{
        {ZarvoGames::LIMITED_PRICE - 1, false, false},
        {ZarvoGames::LIMITED_PRICE, true, false},
        {ZarvoGames::EPIC_PRICE - 1, true, false},
        {ZarvoGames::EPIC_PRICE, true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.zips) + " zips");
        SignInWithZips("edge" + std::to_string(row.zips), row.zips);
        // Practice is refused even with 5000 zips and Common is allowed even with 1999; only the
        // other two modes depend on the balance.
        const std::vector<std::pair<Rarity, bool>> expected{{Rarity::Practice, false},
                                                            {Rarity::Common, true},
                                                            {Rarity::Limited, row.limited},
                                                            {Rarity::Epic, row.epic}};
        for (const auto& [mode, allowed] : expected) {
            // The plain write is needed here. SetRarity to Practice would sign the user out, and
            // the Limited and Epic checks that follow would then run without a balance.
            ZarvoRarity::SetCurrent(mode);
            EXPECT_EQ(ZarvoGames::CanPlayTournament(), allowed) << MemberName(mode);
        }
        ZarvoUser::Logout();
    }
}

// Without a cached user there is no balance to compare, and the priced modes must answer false
// rather than fail. Common needs no user at all.
TEST_F(CanPlayTournamentTest, WithoutAUserOnlyCommonMayPlay) {
    const std::vector<std::pair<Rarity, bool>> expected{
        {Rarity::Practice, false}, {Rarity::Common, true}, {Rarity::Limited, false}, {Rarity::Epic, false}};
    for (const auto& [mode, allowed] : expected) {
        ZarvoRarity::SetCurrent(mode);
        EXPECT_EQ(ZarvoGames::CanPlayTournament(), allowed) << MemberName(mode);
    }
}

TEST(StringExtensionsTest, TextsOfModesCurrenciesAndUnits) {
    // Values outside the named modes, here 4 and -1, must give an empty text instead of throwing.
    // The numeric value is printed on failure because such values have no name.
    const std::vector<std::pair<Rarity, std::string_view>> json{
        {Rarity::Practice, "practice"}, {Rarity::Common, "common"},   {Rarity::Limited, "limited"},
        {Rarity::Epic, "epic"},         {static_cast<Rarity>(4), ""}, {static_cast<Rarity>(-1), ""}};
    for (const auto& [rarity, text] : json) {
        EXPECT_EQ(StringExtensions::ToJson(rarity), text) << static_cast<int>(rarity);
    }
    const std::vector<std::pair<Rarity, std::string_view>> lives{{Rarity::Practice, ""},
                                                                 {Rarity::Common, ""},
                                                                 {Rarity::Limited, "<sprite=2>"},
                                                                 {Rarity::Epic, "<sprite=3>"},
                                                                 {static_cast<Rarity>(7), ""}};
    for (const auto& [rarity, text] : lives) {
        EXPECT_EQ(StringExtensions::ToSprite(rarity), text) << static_cast<int>(rarity);
    }
    // The sprite numbers are spelled out since they do not follow the order of the rows: Hard is 1
    // and Soft is 0. Real money has a plain dollar sign instead of a sprite.
    const std::vector<std::pair<Currency, std::string_view>> currencies{{Currency::Hard, "<sprite=1>"},
                                                                        {Currency::Soft, "<sprite=0>"},
                                                                        {Currency::Real, "$"},
                                                                        {static_cast<Currency>(3), ""}};
    for (const auto& [currency, text] : currencies) {
        EXPECT_EQ(StringExtensions::ToSprite(currency), text) << static_cast<int>(currency);
    }
    const std::vector<std::pair<UnitEnum, std::string_view>> units{{UnitEnum::Gem, "<sprite name=\"Gem\">"},
                                                                   {UnitEnum::Zip, "<sprite name=\"Zip\">"},
                                                                   {UnitEnum::Eth, ""},
                                                                   {UnitEnum::Usd, ""},
                                                                   {static_cast<UnitEnum>(0), ""}};
    for (const auto& [unit, text] : units) {
        EXPECT_EQ(BrawlTypeExtensions::ToSpriteString(unit), text) << static_cast<int>(unit);
    }
}

} // namespace
} // namespace bw::test
