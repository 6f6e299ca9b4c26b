/*
 * Builds a playable scene for the rider tests: a floor, a straight curve and the rider template,
 * with statics reset first. A test lays elements along +z, calls Begin() to stack cubes and start
 * the level, then steps frames until a condition holds. Two static signals feed endScores and
 * lostCubes, which the tests read beside the controllers' own state. Those signals outlive the
 * object, so the destructor empties them.
 */
#pragma once

#include "flow/zarvo_game_manager.hpp"
#include "game/boost_cube.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/cube_controller.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/platform_controller.hpp"
#include "game/player_move_controller.hpp"
#include "game/player_stack_controller.hpp"
#include "game/register_game_types.hpp"
#include "game/score_controller.hpp"
#include "game/wall_controller.hpp"
#include "game/walls_controller.hpp"
#include "platform/engine/audio/haptics.hpp"
#include "platform/engine/path/bezier_path.hpp"
#include "platform/engine/path/bezier_path_math.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/competition/zarvo_games.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw::test {

// The shipped rider template on a straight track along +z (floor top at y = 0), with helpers that lay
// track elements in front of it. The rider runs at a constant speed unless a test changes it.
class RiderWorld {
public:
    // Shared by the floor and the curve so both end at the same z; at SPEED it lasts 200 s of
    // running.
    static constexpr float TRACK_LENGTH = 2000.0f;
    static constexpr float SPEED = 10.0f;

    RiderWorld() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        // Has to come before Curve(), which stores its path in BreezeWayShared; a later reset
        // could wipe it.
        ResetStatics();
        engine::Scenes().SetAssetFolder(std::filesystem::path(BW_SOURCE_DIR) / "assets");
        Floor();
        Curve();
        engine::GameObject* rider = engine::Scenes().LoadTemplate("rider/rider.json");
        EXPECT_NE(rider, nullptr) << testing::PrintToString(engine::Scenes().problems());
        root = &engine::Instantiate(*rider);
        move = root->GetComponent<PlayerMoveController>();
        stack = root->GetComponent<PlayerStackController>();
        move->minForwardSpeed = SPEED;
        move->maxForwardSpeed = SPEED;
        // Both handlers capture this, so they must not stay registered once the object is
        // destroyed.
        ZarvoGameManager::OnLevelEndWithScore.Add(
            Delegate<void(int)>([this](int score) { endScores.push_back(score); }));
        BreezeWayShared::OnPlayerLostCube.Add(Action([this] { ++lostCubes; }));
        test.Step();
    }
    // Clear() empties the whole signal, so handlers a test added to these two go as well.
    ~RiderWorld() {
        ZarvoGameManager::OnLevelEndWithScore.Clear();
        BreezeWayShared::OnPlayerLostCube.Clear();
    }
    // A copy would leave the handlers writing to the first object, and its destructor would clear
    // the signals for both.
    RiderWorld(const RiderWorld&) = delete;
    RiderWorld& operator=(const RiderWorld&) = delete;

    // The run starts with the cubes the stack is given here (one comes with every restart).
    void Begin(int cubes = 1) {
        // Counting starts at 1 because one cube is already there: Begin(3) generates two, Begin(1)
        // none.
        for (int i = 1; i < cubes; ++i) {
            stack->GenerateCube();
        }
        ZarvoGameManager::StartLevel();
    }

    // The position is the middle of the box, in world space even when a parent is given, so
    // callers add half the height to rest a volume on the floor.
    engine::GameObject& Volume(const std::string& name, const std::string& tag, engine::Vector3 position,
                               engine::Vector3 size, engine::Transform* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        object.tag = tag;
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.SetSize(size);
        return object;
    }

    // Wall blocks given as (level, lateral), one unit wide, under one row controller.
    void Wall(float z, const std::vector<engine::Vector2>& levelAndLateral) {
        engine::GameObject& row = engine::GameObject::Create("Wall");
        for (const engine::Vector2& block : levelAndLateral) {
            // A block's x is its level and its y the lateral place: {1, -0.5} is centred at x =
            // -0.5, y = 1.5 and fills heights 1 to 2.
            Volume("Block", "Wall", {block.y, block.x + 0.5f, z}, {1.0f, 1.0f, 0.6f}, &row.transform())
                .AddComponent<WallController>();
        }
        // Added last, when the row already has all its blocks as children.
        row.AddComponent<WallsController>();
    }
    void Lava(float z) {
        // The box reaches from y = -0.15 to 0.25 and 1.5 units either side of z, so Lava(3) begins
        // at z = 1.5.
        Volume("Lava", "Lava", {0.0f, 0.05f, z}, {5.0f, 0.4f, 3.0f}).AddComponent<WallController>();
    }
    // A raised floor or stair step `level` cubes tall and `length` long, its top ground at y = level.
    void Platform(float z, int level, float length) {
        // z is the middle of the length: Platform(6, 2, 6) covers z = 3 to 9. The body is a
        // trigger that carries the tag, while the separate top is solid ground to stand on.
        engine::GameObject& platform = engine::GameObject::Create("Platform");
        platform.tag = "Platform";
        platform.transform().SetPosition({0.0f, 0.0f, z});
        platform.AddComponent<PlatformController>().Level = level;
        const auto height = static_cast<float>(level);
        Volume("Body", "Platform", {0.0f, height / 2.0f, z}, {5.0f, height, length}, &platform.transform());
        engine::GameObject& top =
            Volume("Top", "Untagged", {0.0f, height, z}, {5.0f, 0.2f, length}, &platform.transform());
        top.layer = GROUND_LAYER;
        top.GetComponent<engine::BoxCollider>()->isTrigger = false;
        // Lowers the 0.2 thick box by half its thickness so its upper face is exactly at the
        // level: 1.8 to 2.0 for level 2.
        top.GetComponent<engine::BoxCollider>()->SetCenter({0.0f, -0.1f, 0.0f});
    }
    void Ending(float z, float height) {
        Volume("Finish", "Ending", {0.0f, height / 2.0f, z}, {5.0f, height, 0.5f});
    }
    // Unlike in Ending(), height is the centre of the sphere: Zip(3, 1.2) spans 0.9 to 1.5.
    void Zip(float z, float height) {
        engine::GameObject& zip = engine::GameObject::Create("Zip");
        zip.tag = "Zip";
        zip.transform().SetPosition({0.0f, height, z});
        auto& sphere = zip.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.SetRadius(0.3f);
        zip.AddComponent<InGameZipController>().playerTag = "Player";
    }
    void TrackCube(float z) {
        engine::GameObject& cube = Volume("Track Cube", "Cube", {0.0f, 0.5f, z}, {1.0f, 1.0f, 1.0f});
        // The right side of an assignment is evaluated first, so the rigid body is on the cube
        // before the CubeController is added.
        cube.AddComponent<CubeController>().rb = &cube.AddComponent<engine::RigidBody>();
    }
    void BoostPad(float z, int amount) {
        Volume("Boost", "Boost", {0.0f, 0.25f, z}, {1.0f, 0.5f, 2.0f})
            .AddComponent<Boost_Cube>()
            .Speed_Amount = amount;
    }

    // Runs frames until `done` holds; fails the test when it never does.
    void StepUntil(const std::function<bool()>& done) { ASSERT_TRUE(test.StepUntil(done, 2000)); }

    float RiderHeight() const { return root->transform().position().y; }

    // Declared before the world so that it is built first and destroyed last, and messages from
    // loading the rider are captured too.
    engine::LogCapture logs;
    // As a member it exists before the constructor body runs, which creates objects straight away.
    engine::TestWorld test;
    engine::GameObject* root = nullptr;
    PlayerMoveController* move = nullptr;
    PlayerStackController* stack = nullptr;
    std::vector<int> endScores;
    // Counts loss signals, not cubes: landing on a platform of level 2 gives 3, two cubes and one
    // for the landing.
    int lostCubes = 0;

private:
    static void ResetStatics() {
        BreezeWayShared::Reset();
        ScoreController::Score = 0;
        engine::Haptics::Reset();
    }
    void Floor() {
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.layer = GROUND_LAYER;
        auto& box = floor.AddComponent<engine::BoxCollider>();
        box.SetSize({5.0f, 1.0f, TRACK_LENGTH});
        // Shifted so that the top face is at y = 0 and the floor runs from z = 0, not centred on
        // the origin.
        box.SetCenter({0.0f, -0.5f, TRACK_LENGTH / 2.0f});
    }
    void Curve() {
        engine::GameObject& level = engine::GameObject::Create("Level Curve");
        auto& path = level.AddComponent<engine::BezierPath>();
        const engine::Vector3 start{}, end{0.0f, 0.0f, TRACK_LENGTH};
        // Each point serves as its own two control points, which keeps the curve a straight line.
        path.AddPoint(start, engine::BezierControlType::Absent, start, start);
        path.AddPoint(end, engine::BezierControlType::Absent, end, end);
        BreezeWayShared::levelCurveMath = &level.AddComponent<engine::BezierPathMath>();
    }
};

} // namespace bw::test
