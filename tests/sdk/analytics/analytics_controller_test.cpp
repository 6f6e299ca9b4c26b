/*
 * Checks what reaches product analytics: the name and the exact parameters of each event, the
 * events held back when the game week is missing, and the component that starts the SDK. The
 * recorder behind ProductAnalytics is static and shared, so every test starts with a Reset that
 * empties it and ends with another. Most events are checked by one table, whose rows pair a call
 * with the event expected from it. The last test runs the component in a flow world, where shop
 * visits come from state changes and push notifications wait for the SDK.
 */
#include "platform/headless/log_capture.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "tests/flow/flow_world.hpp"

#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <locale>

namespace bw {
namespace {

using platform_sdk::ProductAnalytics;
using Parameters = std::map<std::string, std::string>;

// The game week and solo index every level event carries.
const Parameters WEEK = {{"gameWeekId", "week-7"}, {"gameWeekName", "Week 7"}, {"soloLevelIndex", "4"}};

Parameters WithWeek(Parameters parameters) {
    // Keys already present win, since insert does not overwrite. A solo start with six parameters
    // of its own ends up with nine.
    parameters.insert(WEEK.begin(), WEEK.end());
    return parameters;
}

class AnalyticsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the recorder a user id and drops events left by earlier tests.
        ProductAnalytics::Reset("user-1");
        _gameWeek.Id = "week-7";
        _gameWeek.Name = "Week 7";
    }
    void TearDown() override { ProductAnalytics::Reset(); }

    GameWeek _gameWeek;
    // Holds a pointer to the member above, so the id and name that SetUp fills in later are seen
    // through it. The 4 becomes the soloLevelIndex "4".
    const GameWeekFields _week{&_gameWeek, 4};
};

TEST_F(AnalyticsControllerTest, EachOperationSendsItsEventWithItsParameters) {
    BrawlType brawlType;
    brawlType.Id = "type-3";
    brawlType.Rarity = Rarity::Limited;
    brawlType.BetAmount = 250;
    brawlType.BetUnit = UnitEnum::Gem;
    SoloLevel solo;
    solo.Type = LevelType::Solo;
    solo.Id = "solo-1";
    solo.Score = 120;
    // Deliberately different from the score: the finish event's zips parameter is expected to be
    // the score, "120", and not this 3.
    solo.Zips = 3;
    TournamentLevel tournament;
    tournament.Type = LevelType::Tournament;
    tournament.Id = "cup-1";
    tournament.Score = 80;
    BrawlLevel brawl;
    brawl.Type = LevelType::Brawl;
    brawl.Id = "brawl-1";
    brawl.Score = 45;
    // The level carries its own brawl type, from which the finish event takes brawlTypeId. The
    // rarity is a separate argument, so that row can expect "practice" although the type says
    // Limited.
    brawl.BrawlType = brawlType;

    struct Case {
        const char* what;
        // Stored as a function so that nothing is sent while the table is built; the loop calls it
        // after emptying the recorder.
        std::function<void()> send;
        std::string name;
        Parameters parameters;
    };
    // Whole maps are compared, so an absent key and an empty value are different results: the
    // failed tournament start has no id at all, while a solo level sends brawlTypeId as an empty
    // string.
    const std::vector<Case> cases = {
        {"solo start", [&] { AnalyticsController::StartSoloLevelEvent("solo-1", Rarity::Common, _week); },
         "startedLevel",
         WithWeek({{"type", "solo"},
                   {"rarity", "common"},
                   {"betAmount", ""},
                   {"betCurrency", ""},
                   {"id", "solo-1"},
                   {"brawlTypeId", ""}})},
        {"failed tournament start",
         [&] { AnalyticsController::StartTournamentLevelEvent(std::nullopt, Rarity::Epic, _week); },
         "startedLevel",
         WithWeek({{"type", "tournament"},
                   {"rarity", "epic"},
                   {"betAmount", ""},
                   {"betCurrency", ""},
                   {"brawlTypeId", ""}})},
        {"brawl start", [&] { AnalyticsController::StartBrawlLevelEvent("brawl-1", brawlType, _week); },
         "startedLevel",
         WithWeek({{"type", "brawl"},
                   {"rarity", "limited"},
                   {"betAmount", "250"},
                   {"betCurrency", "Gem"},
                   {"id", "brawl-1"},
                   {"brawlTypeId", "type-3"}})},
        {"solo finish", [&] { AnalyticsController::FinishSoloLevelEvent(solo, Rarity::Common, _week); },
         "finishedLevel",
         WithWeek({{"type", "solo"},
                   {"rarity", "common"},
                   {"score", "120"},
                   {"zips", "120"},
                   {"id", "solo-1"},
                   {"brawlTypeId", ""}})},
        {"tournament finish",
         [&] { AnalyticsController::FinishTournamentLevelEvent(tournament, Rarity::Epic, _week); },
         "finishedLevel",
         WithWeek({{"type", "tournament"},
                   {"rarity", "epic"},
                   {"score", "80"},
                   {"zips", "80"},
                   {"id", "cup-1"},
                   {"brawlTypeId", ""}})},
        {"brawl finish", [&] { AnalyticsController::FinishBrawlLevelEvent(brawl, Rarity::Practice, _week); },
         "finishedLevel",
         WithWeek({{"type", "brawl"},
                   {"rarity", "practice"},
                   {"score", "45"},
                   {"zips", "45"},
                   {"id", "brawl-1"},
                   {"brawlTypeId", "type-3"}})},
        {"daily claim",
         [] { AnalyticsController::ClaimDailyRewardEvent(); },
         "claimedDailyReward",
         {{"type", "ClaimZips"}, {"amount", "500"}, {"unit", "Zip"}}},
        {"first World Cup claim",
         [] { AnalyticsController::ClaimFirstWorldCupRewardEvent(); },
         "claimedFirstWorldCupReward",
         {{"type", "ClaimGems"}, {"amount", "50"}, {"unit", "Gem"}}},
        {"brawl claim",
         [] { AnalyticsController::ClaimBrawlRewardEvent("0.002", UnitEnum::Eth); },
         "claimedBrawlReward",
         {{"type", "BrawlReward"}, {"amount", "0.002"}, {"unit", "Eth"}}},
        {"store purchase",
         [] {
             // The price is a float, but the text must be the short "4.99" without the digits of
             // its binary rounding.
             AnalyticsController::PurchasedEvent(OrderType::Gems, 100, 4.99f, Currency::Real, "purchasedIAP");
         },
         "purchasedIAP",
         {{"type", "Gems"}, {"quantity", "100"}, {"price", "4.99"}, {"currency", "Real"}}},
        {"prize purchase",
         [] {
             // A whole price is written without a decimal point or an exponent: 15000.0f becomes
             // "15000".
             AnalyticsController::PurchasedEvent(OrderType::LivesLimited, 1, 15000.0f, Currency::Soft,
                                                 "purchasedPrize");
         },
         "purchasedPrize",
         {{"type", "LivesLimited"}, {"quantity", "1"}, {"price", "15000"}, {"currency", "Soft"}}},
        {"tenth run", [] { AnalyticsController::Played10Levels(); }, "played10Levels", {}},
        {"fiftieth run", [] { AnalyticsController::Played50Levels(); }, "played50Levels", {}},
        {"hundredth run", [] { AnalyticsController::Played100Levels(); }, "played100Levels", {}},
        {"shop", [] { AnalyticsController::VisitedShop(); }, "visitedShop", {}},
        {"prizes", [] { AnalyticsController::VisitedPrizes(); }, "visitedPrizes", {}},
        {"profile", [] { AnalyticsController::VisitedProfile(); }, "visitedProfile", {}},
        {"copied address",
         [] { AnalyticsController::CopiedWalletAddressEvent(); },
         "copiedWalletAddress",
         {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Each row starts from an empty recorder, so exactly one event means that this call sent
        // it and nothing else.
        ProductAnalytics::Reset("user-1");
        row.send();
        ASSERT_EQ(ProductAnalytics::Events().size(), 1u);
        const ProductAnalytics::Event& sent = ProductAnalytics::Events().front();
        EXPECT_EQ(sent.name, row.name);
        EXPECT_EQ(sent.parameters, row.parameters);
        // These events carry named parameters only; the single value is a separate form, which
        // stays unset.
        EXPECT_FALSE(sent.value.has_value());
    }
}

TEST_F(AnalyticsControllerTest,
       APriceIsWrittenWithAPointInALanguageThatWritesACommaButNoLevelEventWithoutAWeek) {
    // The C library's language where the machine has it, and a comma for the streams' in any case.
    struct CommaPoint : std::numpunct<char> {
        // Makes streams that use the global locale write 4.5 as "4,5".
        char do_decimal_point() const override { return ','; }
    };
    // Copied into a string, because the returned pointer may not survive the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Where the machine lacks this locale the call returns null and changes nothing; the streams'
    // comma below still tests the price.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::locale previousLocale =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // 4.5 is exact in a float, so the decimal sign is the only thing that can differ in the text.
    AnalyticsController::PurchasedEvent(OrderType::Zips, 1000, 4.5f, Currency::Hard, "purchasedPrize");
    // Both locales are put back before the first ASSERT, since a failing one leaves the test at
    // once and the comma would reach later tests. The C library's comes last, because setting a
    // named global C++ locale changes it too.
    std::locale::global(previousLocale);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(ProductAnalytics::Events().size(), 1u);
    EXPECT_EQ(ProductAnalytics::Events()[0].parameters.at("price"), "4.5");

    // The index is present but the week is null, and that alone must hold the level events back.
    const GameWeekFields noWeek{nullptr, 4};
    engine::LogCapture logs;
    AnalyticsController::StartSoloLevelEvent("solo-2", Rarity::Common, noWeek);
    AnalyticsController::FinishedLevelEvent("solo", "common", "1", "1", "solo-2", "", noWeek);
    // Still the one purchase from above: neither level event was added.
    EXPECT_EQ(ProductAnalytics::Events().size(), 1u);
    EXPECT_TRUE(logs.Contains("startedLevel is not sent: the game week is missing"));
    EXPECT_TRUE(logs.Contains("finishedLevel is not sent: the game week is missing"));
}

// The component in the game's states: visits of the shop tab, the SDK, and the push notifications a sign-in
// asks for.
TEST(AnalyticsControllerComponentTest,
     ReportsTheShopVisitsAndStartsPushNotificationsOnceTheSdkIsInitialized) {
    ProductAnalytics::Reset("user-1");
    FlowWorld flow;
    flow.EnterEntryState();
    flow.test.Add<AnalyticsController>("Analytics");
    // Adding the component is not enough; the SDK starts with the first stepped frame.
    EXPECT_FALSE(ProductAnalytics::IsByteBrewInitialized());
    flow.test.Step();
    EXPECT_TRUE(ProductAnalytics::IsByteBrewInitialized()) << "started on the first frame";

    // Two rounds through the shop must give two events, so entering reports each visit and leaving
    // reports nothing.
    for (int visit = 0; visit < 2; ++visit) {
        GameState::SetState(flow.zarvoShop);
        GameState::SetState(flow.zarvoPlay);
    }
    ASSERT_EQ(ProductAnalytics::Events().size(), 2u);
    EXPECT_EQ(ProductAnalytics::Events()[1].name, "visitedShop");

    EXPECT_FALSE(ProductAnalytics::PushNotificationsStarted());
    // The SDK is already initialized here, so no frame is needed before the check.
    AnalyticsController::StartPushNotifications();
    EXPECT_TRUE(ProductAnalytics::PushNotificationsStarted()) << "an initialized SDK starts them at once";

    // An SDK that is not initialized yet is started, and the notifications follow at the end of the frame.
    ProductAnalytics::Reset("user-1");
    // After the Reset the SDK counts as not initialized while the component lives on. The call
    // starts the SDK at once but leaves the notifications to the end of the frame, which the Step
    // below completes.
    AnalyticsController::StartPushNotifications();
    EXPECT_TRUE(ProductAnalytics::IsByteBrewInitialized());
    EXPECT_FALSE(ProductAnalytics::PushNotificationsStarted());
    flow.test.Step();
    EXPECT_TRUE(ProductAnalytics::PushNotificationsStarted());
    // This test has no fixture whose TearDown would empty the shared recorder, so it does so
    // itself.
    ProductAnalytics::Reset();
}

} // namespace
} // namespace bw
