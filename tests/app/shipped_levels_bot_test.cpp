#include "app/breezeway/headless_run.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using bw::EndReason;

constexpr int SOLO_LEVELS = 25;
constexpr int SEEDS = 5;
constexpr int FINISHES_NEEDED = 4;

// Each shipped solo level can be finished: the greedy bot does so on at least four seeds of five (the
// seeds move the scenery's random placement and the engine's random draws).
class ShippedLevelsBotTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelsBotTest, TheGreedyBotFinishesOnFourSeedsOfFive) {
    int finished = 0;
    int played = 0;
    // Stops as soon as the outcome is known.
    for (int seed = 1;
         seed <= SEEDS && finished < FINISHES_NEEDED && played - finished <= SEEDS - FINISHES_NEEDED;
         ++seed) {
        bw::HeadlessRunSettings settings;
        settings.level = GetParam();
        settings.bot = "greedy";
        settings.seed = static_cast<std::uint32_t>(seed);
        settings.assetFolder = std::string(BW_SOURCE_DIR) + "/assets";
        bw::HeadlessRun run(settings);
        const std::optional<bw::RunResult> result = run.Play();
        ASSERT_TRUE(result.has_value()) << "seed " << seed;
        ++played;
        finished += result->endReason == EndReason::Finish ? 1 : 0;
        EXPECT_NE(result->endReason, EndReason::Capped) << "seed " << seed << ": a solo level always ends";
    }
    EXPECT_GE(finished, FINISHES_NEEDED) << "of " << played << " runs";
}

// The levels are data, checked whole by the release build; the sanitizer build, an order of magnitude
// slower, plays every sixth of them for what it looks for (the same code on different tracks).
#if defined(__SANITIZE_ADDRESS__)
constexpr int LEVEL_STEP = 6;
#else
constexpr int LEVEL_STEP = 1;
#endif

INSTANTIATE_TEST_SUITE_P(EverySoloLevel, ShippedLevelsBotTest, testing::Range(0, SOLO_LEVELS, LEVEL_STEP));

} // namespace
