/*
 * Plays whole runs through the game's states and checks what the counter leaves in three places:
 * the product analytics events, the attribution tokens and the counts in the encrypted store. The
 * event list is reached through static calls and grows from run to run, so expectations are totals
 * unless a test resets it. The counter has to be in the world before the first state change, and
 * is added again after a restart.
 */
#include "sdk/analytics/attribution_events.hpp"
#include "sdk/analytics/level_analytics.hpp"
#include "tests/sdk/account/account_fixture.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace bw::test {
namespace {

using platform_sdk::ProductAnalytics;

// The run counter in the game's states over a real local store, beside the account services against the
// local backend (a sign-out clears the store).
class LevelAnalyticsTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        AddCounter();
    }
    void AddCounter() {
        _flow->test.Add<LevelAnalytics>("Level Analytics");
        _flow->test.Step();
    }
    // One run from the home screen: the countdown, the gameplay and the end screen, back home.
    void Run() {
        // A failed ASSERT_EQ returns from Run only; the calling test carries on with its own
        // expectations.
        for (GameStateSO* state : {_flow->pregame, _flow->gameplay, _flow->zarvoEndGame, _flow->zarvoPlay}) {
            GameState::SetState(state);
            ASSERT_EQ(GameState::CurrentState(), state);
        }
    }
    static long Sent(const std::string& name) {
        const auto& events = ProductAnalytics::Events();
        return std::count_if(events.begin(), events.end(),
                             [&](const auto& event) { return event.name == name; });
    }
    static long Tracked(std::string_view token) {
        const auto& tracked = platform_sdk::Attribution::Tracked();
        return std::count(tracked.begin(), tracked.end(), std::string(token));
    }
};

TEST_F(LevelAnalyticsTest, TheTenthRunSendsItsMilestoneOnceAndEveryRunIsCounted) {
    // Eleven runs, one past the milestone: the total becomes 1 at run 10 and has to stay 1 at run
    // 11.
    for (int run = 1; run <= 11; ++run) {
        SCOPED_TRACE(run);
        Run();
        EXPECT_EQ(Sent("played10Levels"), run >= 10 ? 1 : 0);
        EXPECT_EQ(Sent("startedLevel"), run);
        EXPECT_EQ(Sent("completedLevel"), run);
    }
    EXPECT_EQ(EncryptedPrefs::GetInt(LevelAnalytics::STARTED_LEVELS_KEY), 11);
    EXPECT_EQ(EncryptedPrefs::GetInt(LevelAnalytics::FINISHED_LEVELS_KEY), 11);
    EXPECT_EQ(Tracked(AttributionEvents::LEVEL_STARTED), 11);
    EXPECT_EQ(Tracked(AttributionEvents::LEVEL_COMPLETED), 11);
    EXPECT_EQ(Sent("played50Levels") + Sent("played100Levels"), 0);
}

TEST_F(LevelAnalyticsTest, EachMilestoneFollowsTheRunThatReachesItsCount) {
    struct Case {
        int finishedBefore;
        std::vector<std::string> milestones;
    };
    // Each count is paired with its successor: from 9 the run reaches 10 and sends the milestone,
    // from 10 it reaches 11 and sends none.
    const Case cases[] = {{9, {"played10Levels"}},   {10, {}}, {49, {"played50Levels"}}, {50, {}},
                          {99, {"played100Levels"}}, {100, {}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.finishedBefore);
        // The same counter serves all rows, so a row passes only if the run starts from the count
        // stored here.
        EncryptedPrefs::SetInt(LevelAnalytics::FINISHED_LEVELS_KEY, row.finishedBefore);
        // Without the reset, the milestone of the row for 9 would still be listed when the row for
        // 10 is checked.
        ProductAnalytics::Reset("user-1");
        Run();
        std::vector<std::string> milestones;
        for (const auto& event : ProductAnalytics::Events()) {
            if (event.name.starts_with("played")) {
                milestones.push_back(event.name);
            }
        }
        EXPECT_EQ(milestones, row.milestones);
        EXPECT_EQ(EncryptedPrefs::GetInt(LevelAnalytics::FINISHED_LEVELS_KEY), row.finishedBefore + 1);
    }
}

TEST_F(LevelAnalyticsTest, TheFirstRunEventsComeOnceAcrossRestartsUntilASignOut) {
    SignUpSocially("first@example.com", "first");
    Run();
    Run();
    RestartGame();
    AddCounter();
    Run();
    EXPECT_EQ(Sent("startedFirstLevel"), 1);
    EXPECT_EQ(Sent("completedFirstLevel"), 1);
    EXPECT_EQ(Tracked(AttributionEvents::FIRST_LEVEL_STARTED), 1);
    EXPECT_EQ(Tracked(AttributionEvents::FIRST_LEVEL_COMPLETED), 1);

    ZarvoUser::Logout();
    ASSERT_FALSE(EncryptedPrefs::HasKey(LevelAnalytics::STARTED_FIRST_LEVEL_KEY));
    Run();
    Run();
    // One event from before the sign-out and one from the two runs after it.
    EXPECT_EQ(Sent("startedFirstLevel"), 2) << "a sign-out starts the count again";
    EXPECT_EQ(Sent("completedFirstLevel"), 2);
    // The three runs before the sign-out are gone from the store.
    EXPECT_EQ(EncryptedPrefs::GetInt(LevelAnalytics::FINISHED_LEVELS_KEY), 2);
    // The first-run event follows the run's own, with its attribution before it.
    const auto& events = ProductAnalytics::Events();
    const auto first = std::find_if(events.begin(), events.end(),
                                    [](const auto& event) { return event.name == "startedFirstLevel"; });
    // std::prev below needs an element before `first`.
    ASSERT_NE(first, events.begin());
    EXPECT_EQ(std::prev(first)->name, "startedLevel");
}

} // namespace
} // namespace bw::test
