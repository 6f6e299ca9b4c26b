#include "game/boost_cube.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/building_controller.hpp"
#include "game/chunk_controller.hpp"
#include "game/cube_controller.hpp"
#include "game/level_controller.hpp"
#include "game/path_controller.hpp"
#include "game/platform_controller.hpp"
#include "game/player_move_controller.hpp"
#include "game/random_transform.hpp"
#include "game/register_game_types.hpp"
#include "game/walls_controller.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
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

// Five lanes one unit wide: how far the track reaches either side of its centre line.
constexpr float TRACK_HALF_WIDTH = 2.5f;
// Track the rider must have ahead of it, in seconds at its top speed: far more than a finger needs to steer
// round what it sees coming.
constexpr float SAFE_SECONDS = 3.0f;

glm::vec2 FromAbove(const engine::Vector3& point) {
    return {point.x, point.z};
}

// The level curve seen from above, a sample per world unit.
std::vector<glm::vec2> CurveFromAbove(engine::BezierPathMath& curve) {
    std::vector<glm::vec2> line;
    for (double at = 0.0; at <= curve.length(); at += 1.0) {
        line.push_back(FromAbove(curve.Sample(at).position));
    }
    return line;
}

// What a piece of decoration covers seen from above: the circle round the corners of its meshes' unit boxes.
struct Footprint {
    std::string name;
    glm::vec2 centre;
    float radius = 0.0f;
};

std::vector<Footprint> DecorationFootprints(const engine::GameObject& root) {
    std::vector<const engine::GameObject*> decorations;
    for (const auto* placed : root.GetComponentsInChildren<bw::RandomTransform>(true)) {
        decorations.push_back(&placed->gameObject());
    }
    for (const auto* building : root.GetComponentsInChildren<bw::BuildingController>(true)) {
        decorations.push_back(&building->gameObject());
    }
    std::vector<Footprint> footprints;
    for (const engine::GameObject* decoration : decorations) {
        Footprint footprint{decoration->name, FromAbove(decoration->transform().position())};
        for (const auto* renderer : decoration->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Transform& placed = renderer->transform();
            for (const float x : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) {
                    const glm::vec2 corner = FromAbove(placed.TransformPoint({x, 0.0f, z}));
                    footprint.radius = std::max(footprint.radius, glm::distance(corner, footprint.centre));
                }
            }
        }
        footprints.push_back(footprint);
    }
    return footprints;
}

// How far a footprint keeps from the track's edge; negative when it reaches onto the track.
float Clearance(const Footprint& footprint, const std::vector<glm::vec2>& line) {
    float nearest = std::numeric_limits<float>::max();
    for (const glm::vec2& point : line) {
        nearest = std::min(nearest, glm::distance(point, footprint.centre));
    }
    return nearest - footprint.radius - TRACK_HALF_WIDTH;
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

    // The World Cup level built and then laid on for `laps` rounds of its cycle, one generation a step: what
    // `each` is told after every step (the newest chunk has had its first frame).
    LevelController* PlayWorldCup(int laps, float stepDistance,
                                  const std::function<void(LevelController&)>& each) {
        LevelController* level = Build("track/levels/world_cup.json");
        if (level == nullptr) {
            return nullptr;
        }
        const auto cycle = static_cast<float>(level->chunks.size()) * LevelController::GENERATION_DISTANCE;
        while (BreezeWayShared::DistanceDone < cycle * static_cast<float>(laps)) {
            BreezeWayShared::DistanceDone += stepDistance;
            test.Step();
            each(*level);
        }
        return level;
    }

    // The stair steps' levels in the shipped ending chunk, lowest step first.
    std::vector<int> StairLevels() {
        std::vector<int> levels;
        if (engine::GameObject* ending = Load("track/chunks/ending.json")) {
            for (const auto* step : ending->GetComponentsInChildren<bw::PlatformController>()) {
                levels.push_back(step->Level);
            }
            engine::DestroyImmediate(*ending);
        }
        return levels;
    }

    engine::LogCapture logs;
    engine::TestWorld test;
};

TEST_F(ShippedTrackTest, EverySoloLevelIsFiniteAndEndsWithTheEndingChunk) {
    const std::vector<std::string> files = AssetFiles("track/levels", "solo_");
    ASSERT_GE(files.size(), 25u) << "the solo loop from index 20 needs at least five templates to go round";
    const std::vector<int> stairs = StairLevels();
    ASSERT_FALSE(stairs.empty());
    const int stairCost = std::accumulate(stairs.begin(), stairs.end(), 0);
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
        // The rider never runs off the curve's end: it reaches past the top finish.
        const engine::GameObject* top = engine::GameObject::Find("Top Finish");
        ASSERT_NE(top, nullptr);
        const engine::PathSample end = level->curveMath->Sample(level->curveMath->length());
        EXPECT_GT(engine::Vector3::Dot(end.position - top->transform().position(), end.tangent), 10.0f);
        // The biggest stack the level can bring to the stairs (its first cube and every cube on the track)
        // is too small to climb them all and reach the top finish, which only pays x1: climbing all the
        // steps takes more cubes than their levels add up to.
        const auto cubes =
            static_cast<int>(level->gameObject().GetComponentsInChildren<bw::CubeController>().size());
        EXPECT_LE(1 + cubes, stairCost);
        engine::DestroyImmediate(level->gameObject());
    }
}

TEST_F(ShippedTrackTest, DecorationOfEveryLevelStaysClearOfTheTrack) {
    const auto expectClear = [](const std::vector<Footprint>& footprints,
                                const std::vector<glm::vec2>& line) {
        ASSERT_FALSE(footprints.empty());
        for (const Footprint& footprint : footprints) {
            EXPECT_GE(Clearance(footprint, line), 0.0f)
                << footprint.name << " at " << footprint.centre.x << ", " << footprint.centre.y;
        }
    };
    for (const std::string& file : AssetFiles("track/levels", "solo_")) {
        SCOPED_TRACE(file);
        LevelController* level = Build(file);
        ASSERT_NE(level, nullptr);
        expectClear(DecorationFootprints(level->gameObject()), CurveFromAbove(*level->curveMath));
        engine::DestroyImmediate(level->gameObject());
    }
    // The endless level: every chunk it lays over two rounds of its cycle, and its own scenery, against the
    // whole curve laid (it keeps the points of the chunks it dropped).
    SCOPED_TRACE("world cup");
    std::vector<Footprint> seen;
    LevelController* level =
        PlayWorldCup(2, LevelController::GENERATION_DISTANCE + 1.0f, [&](LevelController& live) {
            for (const Footprint& footprint : DecorationFootprints(*live.levelChunks().back())) {
                seen.push_back(footprint);
            }
        });
    ASSERT_NE(level, nullptr);
    for (const auto& chunk : level->levelChunks()) {
        for (const Footprint& footprint : DecorationFootprints(*chunk)) {
            seen.push_back(footprint);
        }
    }
    expectClear(seen, CurveFromAbove(*level->curveMath));
}

TEST_F(ShippedTrackTest, TheWorldCupTrackAheadNeverFallsShortOfASafeLengthAtTopSpeed) {
    engine::GameObject* rider = engine::Scenes().LoadTemplate("rider/rider.json");
    ASSERT_NE(rider, nullptr);
    const auto* move = rider->GetComponent<bw::PlayerMoveController>();
    ASSERT_NE(move, nullptr);
    int boost = 0;
    for (const std::string& file : AssetFiles("track/chunks")) {
        for (const auto* pad :
             engine::Scenes().LoadTemplate(file)->GetComponentsInChildren<bw::Boost_Cube>(true)) {
            boost = std::max(boost, pad->GetSpeedAmount());
        }
    }
    const float topSpeed = move->maxForwardSpeed + static_cast<float>(boost);
    const float safe = topSpeed * SAFE_SECONDS;
    float least = std::numeric_limits<float>::max();
    LevelController* level = PlayWorldCup(2, topSpeed / 60.0f, [&](LevelController& live) {
        least = std::min(least, static_cast<float>(live.curveMath->length()) - BreezeWayShared::DistanceDone);
    });
    ASSERT_NE(level, nullptr);
    EXPECT_GE(least, safe) << "at " << topSpeed << " units/s";
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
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
