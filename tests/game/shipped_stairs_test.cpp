#include "tests/game/rider_world.hpp"
#include "tests/game/temp_prefs_store.hpp"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace bw::test {
namespace {

// The shipped rider runs the shipped ending chunk: the finish line, then the stairs.
class ShippedStairsTest : public testing::Test {
protected:
    static constexpr float ENDING_AT = 20.0f;
    static constexpr int ZIPS = 10;

    struct Climb {
        int steps = 0;      // steps climbed
        int score = 0;      // the score the run ended with
        bool ended = false; // the run ended (on a step or at the top finish)
    };

    // A run that reaches the finish line with `cubes` cubes and ZIPS zips collected.
    static Climb ClimbWith(int cubes) {
        TempPrefsStore store; // a finished solo run moves the stored level index on
        RiderWorld world;
        ZarvoGames::StartOfflineLevel(LevelType::Solo);
        world.move->minForwardSpeed = world.move->maxForwardSpeed = 30.0f;
        engine::GameObject* ending = engine::Scenes().LoadTemplate("track/chunks/ending.json");
        EXPECT_NE(ending, nullptr);
        if (ending == nullptr) {
            return {};
        }
        engine::Instantiate(*ending).transform().SetPosition({0.0f, 0.0f, ENDING_AT});
        world.Begin(cubes);
        ScoreController::Score = ZIPS;
        world.StepUntil([&] { return !world.endScores.empty(); });
        EXPECT_TRUE(world.stack->HasReachedEnding());
        return {world.stack->SoloPlatformMultiplier(), world.endScores.empty() ? 0 : world.endScores.front(),
                !world.endScores.empty()};
    }

    static std::vector<int> StepLevels() {
        const RiderWorld world; // registers the types and points the loader at the assets
        std::vector<int> levels;
        engine::GameObject* ending = engine::Scenes().LoadTemplate("track/chunks/ending.json");
        if (ending == nullptr) {
            return levels;
        }
        for (const auto* step : ending->GetComponentsInChildren<PlatformController>(true)) {
            levels.push_back(step->Level);
        }
        return levels;
    }
};

TEST_F(ShippedStairsTest, EveryHigherStepPaysMoreAndTheTopFinishStaysOutOfReach) {
    const std::vector<int> levels = StepLevels();
    ASSERT_GE(levels.size(), 10u);
    // The stack that climbs exactly k steps: one cube to stand on above the cubes they take.
    int previousScore = 0;
    int cost = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("climbing " + std::to_string(k) + " steps");
        const Climb climb = ClimbWith(1 + cost);
        ASSERT_TRUE(climb.ended);
        EXPECT_EQ(climb.steps, static_cast<int>(k)) << "the run ends on the next step";
        if (k >= 2) {
            EXPECT_GT(climb.score, previousScore) << "a higher step is worth more";
        } else {
            EXPECT_EQ(climb.score, ZIPS) << "the first step keeps the score as it is";
        }
        previousScore = climb.score;
        cost += levels[k];
    }
    // The largest stack that cannot climb the last step ends there, on the best multiplier; one more cube
    // would reach the top finish, which pays only x1 (the levels never hold that many cubes).
    const Climb best = ClimbWith(cost);
    EXPECT_EQ(best.steps, static_cast<int>(levels.size()) - 1);
    EXPECT_EQ(best.score, ZIPS * best.steps);
    EXPECT_EQ(best.score, previousScore);
    const Climb top = ClimbWith(cost + 1);
    EXPECT_EQ(top.steps, 1) << "the top finish sets the multiplier to 1";
    EXPECT_EQ(top.score, ZIPS);
}

} // namespace
} // namespace bw::test
