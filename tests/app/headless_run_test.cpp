#include "app/breezeway/headless_run.hpp"
#include "game/level_controller.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/log_capture.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using bw::EndReason;
using bw::HeadlessRun;
using bw::HeadlessRunSettings;
using bw::RunResult;

HeadlessRunSettings Settings(int level, const std::string& bot, std::uint32_t seed = 1) {
    HeadlessRunSettings settings;
    settings.level = level;
    settings.bot = bot;
    settings.seed = seed;
    settings.assetFolder = std::string(BW_SOURCE_DIR) + "/assets";
    return settings;
}

RunResult Play(const HeadlessRunSettings& settings) {
    HeadlessRun run(settings);
    const std::optional<RunResult> result = run.Play();
    EXPECT_TRUE(result.has_value()) << "level " << settings.level << " with " << settings.bot;
    return result.value_or(RunResult{});
}

constexpr int FIRST_LEVELS = 5;

TEST(HeadlessRunTest, GreedyBotFinishesTheFirstSoloLevelsAndMovesToTheNext) {
    for (int level = 0; level < FIRST_LEVELS; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const RunResult result = Play(Settings(level, "greedy"));
        EXPECT_EQ(result.endReason, EndReason::Finish);
        EXPECT_GT(result.score, 0);
        EXPECT_GE(result.multiplier, 1);
        EXPECT_EQ(result.levelIndexAfter, level + 1);
        EXPECT_GE(result.cubesMax, result.cubesEnd);
        EXPECT_GT(result.steering, 1.0) << "it goes after the cubes off the middle lane";
    }
}

TEST(HeadlessRunTest, StraightBotDiesOnSomeLevelAndADeathKeepsTheLevel) {
    int deaths = 0;
    // The last levels ask for steering.
    for (int level = 20; level < 25; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const RunResult result = Play(Settings(level, "straight"));
        ASSERT_NE(result.endReason, EndReason::Capped) << "a solo level always ends";
        EXPECT_EQ(result.steering, 0.0) << "it never steers";
        if (result.endReason == EndReason::Death) {
            ++deaths;
            EXPECT_EQ(result.levelIndexAfter, level);
            EXPECT_EQ(result.multiplier, 1);
            // From its largest the stack came down to what it died with only through what the track took
            // (a raised floor too tall for it ends the run with its cubes).
            EXPECT_GE(result.cubesSpent + result.cubesEnd, result.cubesMax);
        } else {
            EXPECT_EQ(result.levelIndexAfter, level + 1);
        }
    }
    EXPECT_GE(deaths, 1);
}

TEST(HeadlessRunTest, SameSeedAndBotGiveTheSameJson) {
    const std::string first = Play(Settings(3, "random", 42)).ToJson();
    const std::string second = Play(Settings(3, "random", 42)).ToJson();
    EXPECT_EQ(first, second);

    const nlohmann::json parsed = nlohmann::json::parse(first);
    std::vector<std::string> keys;
    for (const auto& item : parsed.items()) {
        keys.push_back(item.key());
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"account",    "bot",           "cubesEnd",      "cubesMax",
                                        "cubesSpent", "distance",      "endButtons",    "endReason",
                                        "frames",     "level",         "levelId",       "levelIndexAfter",
                                        "levelType",  "maxLiveChunks", "minTrackAhead", "multiplier",
                                        "newRecord",  "posted",        "score",         "seconds",
                                        "seed",       "steering",      "zips"}));
    EXPECT_EQ(parsed["bot"], "random");
    EXPECT_EQ(parsed["seed"], 42);
}

// Three minutes of game time at top speed (16 000 units, some 270 chunks laid); the sanitizer build, an
// order of magnitude slower, plays two (180 chunks).
#if defined(__SANITIZE_ADDRESS__)
constexpr int WORLD_CUP_MINUTES = 2;
#else
constexpr int WORLD_CUP_MINUTES = 3;
#endif

// Whether a floor of a live chunk lies under the rider's centre line, probed the way the stack finds its
// ground. The rider keeps its height without one, so only the probe shows a rider left behind the chunks.
bool FloorUnderRider(const bw::RiderView& view) {
    const engine::Vector3 origin = view.move()->centerPosition->position() +
                                   engine::Vector3::up() * bw::PlayerStackController::GROUND_PROBE_HEIGHT;
    return engine::Physics::Raycast(origin, engine::Vector3::down(),
                                    bw::PlayerStackController::GROUND_PROBE_LENGTH,
                                    view.stack()->groundLayerMask)
        .has_value();
}

TEST(HeadlessRunTest, LongWorldCupRunAtTopSpeedKeepsItsTrackAheadItsFloorAndItsChunksBounded) {
    // Taller than every wall and raised floor of the cycle.
    constexpr int KEPT_CUBES = 40;
    HeadlessRunSettings settings = Settings(0, "greedy");
    settings.worldCup = true;
    settings.maxFrames = 60 * 60 * WORLD_CUP_MINUTES;
    HeadlessRun run(settings);
    ASSERT_TRUE(run.Begin());
    bw::PlayerMoveController& move = *run.view().move();
    move.minForwardSpeed = move.maxForwardSpeed;
    const bw::LevelController* level = run.view().level();
    ASSERT_NE(level, nullptr);
    const std::optional<double> startAhead = run.view().TrackAhead();
    ASSERT_TRUE(startAhead.has_value());
    // The whole list is laid at the start; after that every new chunk drops the oldest once four live.
    const int bound = std::max(static_cast<int>(level->chunks.size()) + 1,
                               static_cast<int>(bw::LevelController::MAX_LIVE_CHUNKS_BEFORE_DESTROY));
    int framesWithoutFloor = 0;
    while (run.Step()) {
        framesWithoutFloor += FloorUnderRider(run.view()) ? 0 : 1;
        // The cycle takes more cubes than it gives, and this run is about the track, not the stack: cubes
        // handed to the stack keep the rider going for the whole run.
        while (run.view().CubeCount() < KEPT_CUBES) {
            run.view().stack()->GenerateCube();
        }
    }
    const RunResult result = run.Result();
    EXPECT_EQ(result.levelType, "tournament");
    EXPECT_EQ(result.endReason, EndReason::Capped) << "the World Cup level has no end";
    EXPECT_GT(result.distance, 100.0 * bw::LevelController::GENERATION_DISTANCE) << "many chunks replaced";
    EXPECT_LE(result.maxLiveChunks, bound);
    // A chunk is laid for every generation distance travelled, so the track ahead swings within one
    // generation distance below its length at the start (and a unit of slack for chunks a hair shorter);
    // dropping what each generation overshoots would shrink it for good.
    EXPECT_GT(result.minTrackAhead, *startAhead - bw::LevelController::GENERATION_DISTANCE - 1.0);
    EXPECT_EQ(framesWithoutFloor, 0) << "the oldest live chunk is destroyed only once the rider is past it";
    EXPECT_EQ(result.levelIndexAfter, 0) << "a tournament level leaves the solo index alone";
}

TEST(HeadlessRunTest, TheModeIsChosenOnTheHomeScreenReachesTheGameplayAndIsReported) {
    struct Case {
        std::optional<bw::Rarity> mode;
        const char* rarity;
        const char* badge; // the mode label's word
    };
    const std::vector<Case> cases{{std::nullopt, "practice", "PRACTICE"},
                                  {bw::Rarity::Common, "common", "COMMON"},
                                  {bw::Rarity::Limited, "limited", "LIMITED"},
                                  {bw::Rarity::Epic, "epic", "EPIC"},
                                  {bw::Rarity::Practice, "practice", "PRACTICE"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.rarity);
        HeadlessRunSettings settings = Settings(0, "greedy");
        settings.mode = row.mode;
        settings.maxFrames = 30;
        std::vector<bw::Rarity> gameplaySaw;
        const bw::ActionOf<bw::Rarity> gameplay([&](bw::Rarity rarity) { gameplaySaw.push_back(rarity); });
        bw::ZarvoRarityManager::OnRarityChanged.Add(gameplay);
        HeadlessRun run(settings);
        ASSERT_TRUE(run.Begin());
        const engine::GameObject* badge = engine::GameObject::Find("Mode Badge");
        ASSERT_NE(badge, nullptr);
        const std::string shown = badge->GetComponent<engine::Text>()->PlainText();
        EXPECT_NE(shown.find(row.badge), std::string::npos) << shown;
        while (run.Step()) {
        }
        EXPECT_EQ(run.Result().account->rarity, row.rarity);
        // The arrows step through the modes on the way; the last the gameplay heard is the one played.
        if (row.mode && *row.mode != bw::Rarity::Practice) {
            ASSERT_FALSE(gameplaySaw.empty());
            EXPECT_EQ(gameplaySaw.back(), *row.mode);
        } else {
            EXPECT_TRUE(gameplaySaw.empty()) << "Practice was the mode already";
        }
        bw::ZarvoRarityManager::OnRarityChanged.Remove(gameplay);
    }
}

TEST(HeadlessRunTest, SoloRunsInARowGoOnThroughTheEndScreensContinueAndThePlayButton) {
    HeadlessRunSettings settings = Settings(0, "greedy");
    settings.runs = 3;
    const RunResult result = Play(settings);
    ASSERT_EQ(result.runs.size(), 3u);
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const RunResult& run = result.runs[i];
        EXPECT_EQ(run.level, static_cast<int>(i)) << "each finish moves the player on";
        EXPECT_EQ(run.levelType, "solo");
        EXPECT_EQ(run.endReason, EndReason::Finish);
        EXPECT_EQ(run.endButtons, std::vector<std::string>{"CONTINUE"});
        // Signed out there is no level on the backend and, in Practice, nothing to post.
        EXPECT_EQ(run.levelId, std::nullopt);
        EXPECT_EQ(run.posted, true);
    }
    EXPECT_EQ(result.level, 2) << "the result's own fields are the last run's";
    EXPECT_EQ(result.levelIndexAfter, 3);
    const nlohmann::json json = nlohmann::json::parse(result.ToJson());
    ASSERT_EQ(json["runs"].size(), 3u);
    EXPECT_EQ(json["runs"][1]["level"], 1);
    EXPECT_FALSE(json["runs"][1].contains("account")) << "the account is the whole result's";
    EXPECT_FALSE(json.contains("position")) << "only a tournament has one";
}

TEST(HeadlessRunTest, AnEndlessLevelEndsAfterItsFramesWithItsEndScreenAndAFrameCapLeavesNone) {
    HeadlessRunSettings settings = Settings(0, "greedy");
    settings.worldCup = true;
    settings.endAfterFrames = 300;
    const RunResult ended = Play(settings);
    EXPECT_EQ(ended.levelType, "tournament");
    EXPECT_EQ(ended.endReason, EndReason::Death);
    EXPECT_EQ(ended.frames, 300);
    EXPECT_FALSE(ended.endButtons.empty());
    EXPECT_TRUE(ended.posted.has_value());

    settings.endAfterFrames = 0;
    settings.maxFrames = 120;
    const RunResult capped = Play(settings);
    EXPECT_EQ(capped.endReason, EndReason::Capped);
    EXPECT_EQ(capped.posted, std::nullopt);
    EXPECT_TRUE(capped.endButtons.empty());
}

TEST(HeadlessRunTest, SignedOutWorldCupRunsInARowArePracticeRunsThatTheRankScreenSendsHome) {
    HeadlessRunSettings settings = Settings(0, "greedy");
    settings.worldCup = true;
    settings.endAfterFrames = 200;
    settings.runs = 2;
    const RunResult result = Play(settings);
    ASSERT_EQ(result.runs.size(), 2u);
    for (const RunResult& run : result.runs) {
        EXPECT_EQ(run.levelType, "tournament");
        EXPECT_EQ(run.levelId, std::nullopt) << "no level on the backend";
        EXPECT_EQ(run.posted, true) << "Practice has nothing to post";
        // No replay in Practice: CONTINUE leads to the rank screen, which has no Practice ranking.
        EXPECT_EQ(run.endButtons, std::vector<std::string>{"CONTINUE"});
        EXPECT_EQ(run.position, std::nullopt);
    }
    EXPECT_EQ(result.account->rarity, "practice");
}

TEST(HeadlessRunTest, RefusesAnUnknownBotAndAMissingScene) {
    engine::LogCapture logs;
    HeadlessRun unknownBot(Settings(0, "sideways"));
    EXPECT_FALSE(unknownBot.Play().has_value());
    EXPECT_TRUE(logs.Contains("Unknown bot \"sideways\""));

    HeadlessRunSettings noAssets = Settings(0, "greedy");
    noAssets.assetFolder = std::string(BW_SOURCE_DIR) + "/no-such-folder";
    HeadlessRun missingScene(noAssets);
    EXPECT_FALSE(missingScene.Play().has_value());
    EXPECT_TRUE(logs.Contains("cannot be loaded"));
}

} // namespace
