#include "game/breeze_way_shared.hpp"
#include "game/chunk_controller.hpp"
#include "game/level_controller.hpp"
#include "game/path_controller.hpp"
#include "game/register_game_types.hpp"
#include "game/walls_controller.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bw::BreezeWayShared;
using bw::LevelController;

const std::filesystem::path ASSETS = std::filesystem::path(BW_SOURCE_DIR) / "assets";

// Files under assets/<folder> matching the prefix, as loader paths, sorted.
std::vector<std::string> AssetFiles(const std::string& folder, const std::string& prefix = "") {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && name.rfind(prefix, 0) == 0) {
            files.push_back(folder + "/" + name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ShippedTrackTest : public testing::Test {
protected:
    ShippedTrackTest() {
        engine::RegisterEngineTypes();
        bw::RegisterGameTypes();
        BreezeWayShared::Reset();
        engine::Scenes().SetAssetFolder(ASSETS);
    }
    ~ShippedTrackTest() override { BreezeWayShared::Reset(); }

    // A live copy of the template in `file`; the test fails when the file is refused.
    engine::GameObject* Load(const std::string& file) {
        engine::GameObject* loaded = engine::Scenes().LoadTemplate(file);
        EXPECT_NE(loaded, nullptr) << file << ": " << testing::PrintToString(engine::Scenes().problems());
        return loaded == nullptr ? nullptr : &engine::Instantiate(*loaded);
    }

    // Builds the level in `file` and checks it came up without a single error line.
    LevelController* Build(const std::string& file) {
        engine::GameObject* level = Load(file);
        if (level == nullptr) {
            return nullptr;
        }
        test.Step(2);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << file;
        auto* controller = level->GetComponent<LevelController>();
        EXPECT_NE(controller, nullptr) << file;
        return controller;
    }

    engine::LogCapture logs;
    engine::TestWorld test;
};

TEST_F(ShippedTrackTest, EverySoloLevelIsFiniteAndEndsWithTheEndingChunk) {
    const std::vector<std::string> files = AssetFiles("track/levels", "solo_");
    ASSERT_GE(files.size(), 25u) << "the solo loop from index 20 needs at least five templates to go round";
    std::size_t previousLength = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        LevelController* level = Build(file);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->soloStopGenerate());
        EXPECT_EQ(level->levelChunks().back()->name, LevelController::ENDING_CHUNK_NAME);
        EXPECT_EQ(BreezeWayShared::levelCurveMath, level->curveMath);
        EXPECT_GT(level->curveMath->length(), 60.0 * static_cast<double>(level->levelChunks().size() - 1));
        // Later levels are never shorter than earlier ones.
        EXPECT_GE(level->levelChunks().size(), previousLength);
        previousLength = level->levelChunks().size();
        engine::DestroyImmediate(level->gameObject());
    }
}

TEST_F(ShippedTrackTest, WorldCupLevelIsEndlessWithABoundedChunkCount) {
    LevelController* level = Build("track/levels/world_cup.json");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->soloStopGenerate());
    const std::size_t initial = level->levelChunks().size();
    for (int i = 1; i <= 40; ++i) {
        BreezeWayShared::DistanceDone = 61.0f * static_cast<float>(i);
        test.Step();
        ASSERT_EQ(level->levelChunks().size(), initial);
    }
    EXPECT_EQ(level->nbNewChunks(), 40);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    // The curve still reaches well beyond the rider.
    EXPECT_GT(level->curveMath->length(), static_cast<double>(BreezeWayShared::DistanceDone) + 300.0);
}

TEST_F(ShippedTrackTest, EveryChunkEndsWhereAndHowItsPathEnds) {
    for (const std::string& file : AssetFiles("track/chunks")) {
        SCOPED_TRACE(file);
        engine::GameObject* chunk = Load(file);
        ASSERT_NE(chunk, nullptr);
        chunk->transform().SetPosition({7, 0, -3});
        chunk->transform().SetEulerAngles({0, 30, 0});
        const auto* path = chunk->GetComponent<bw::PathController>();
        const auto* end = chunk->GetComponent<bw::ChunkController>();
        ASSERT_TRUE(path != nullptr && end != nullptr && end->end != nullptr);
        engine::BezierPathMath& math = *path->CurveMath();
        const engine::PathSample last = math.Sample(math.length());
        EXPECT_LT(glm::distance(glm::vec3(last.position), glm::vec3(end->end->position())), 1e-3f);
        EXPECT_GT(glm::dot(glm::vec3(last.tangent), glm::vec3(end->end->forward())), 0.99999f);
        if (chunk->name != LevelController::ENDING_CHUNK_NAME) {
            // An endless level lays a chunk per generation distance: a longer chunk leaves the rider
            // behind the live ones, a shorter one lets it gain on the track's end (by a hair here).
            EXPECT_LE(math.length(), LevelController::GENERATION_DISTANCE + 1e-6);
            EXPECT_GE(math.length(), LevelController::GENERATION_DISTANCE - 1e-3);
        }

        // Each wall holds exactly the blocks its table asks for.
        for (const bw::WallsController* wall : chunk->GetComponentsInChildren<bw::WallsController>(true)) {
            int cells = 0;
            for (const std::string& row : wall->booleanTable) {
                cells += static_cast<int>(std::count(row.begin(), row.end(), 'X'));
            }
            EXPECT_EQ(static_cast<int>(wall->wallControllers().size()), cells) << wall->gameObject().name;
        }
        engine::DestroyImmediate(*chunk);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

} // namespace
