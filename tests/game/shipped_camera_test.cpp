#include "game/breeze_way_shared.hpp"
#include "game/player_stack_controller.hpp"
#include "game/register_game_types.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/temp_folder.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Vector3;
using json = nlohmann::json;

const std::filesystem::path ASSETS = std::filesystem::path(BW_SOURCE_DIR) / "assets";
const engine::Vector2 PORTRAIT{540.0f, 960.0f};
constexpr float RIDER_HEIGHT_UNITS = 1.9f;

json Child(const json& object, const std::string& name) {
    for (const json& child : object.value("children", json::array())) {
        if (child.value("name", "") == name) {
            return child;
        }
    }
    ADD_FAILURE() << "no " << name << " under " << object.value("name", "");
    return json::object();
}

// The game scene's "Game" object with only the rider and the camera rig's cameras, the gameplay one live (its
// state switch is left out: it needs the whole game).
std::filesystem::path WriteRiderAndCameras(const std::filesystem::path& folder) {
    std::ifstream stream(ASSETS / "scenes/game.json");
    const json scene = json::parse(stream);
    json game;
    for (const json& object : scene["objects"]) {
        if (object.value("name", "") == "Game") {
            game = object;
        }
    }
    json rig = Child(game, "Camera Rig");
    rig.erase("components");
    json cameras = json::array({Child(rig, "Main Camera"), Child(rig, "In Game Camera")});
    cameras[1]["active"] = true;
    rig["children"] = cameras;
    const json file = {{"object", {{"name", "Game"}, {"children", {Child(game, "Rider"), rig}}}}};
    const std::filesystem::path path = folder / "rider_and_cameras.json";
    std::ofstream(path) << file.dump(1);
    return path;
}

// Where a world point shows on the portrait screen: x from the left, y from the bottom, 0 to 1.
Vector3 OnScreen(const Vector3& point) {
    return engine::Camera::main()->WorldToViewportPoint(point, PORTRAIT);
}

TEST(ShippedCameraTest, TheGameplayCameraKeepsTheRiderAndTheTrackAheadOnScreenWhateverTheStackHeight) {
    engine::RegisterEngineTypes();
    bw::RegisterGameTypes();
    bw::BreezeWayShared::Reset();
    engine::TestWorld test;
    engine::Scenes().SetAssetFolder(ASSETS);
    const bwtest::TempFolder folder("bw_shipped_camera");
    engine::GameObject* loaded = engine::Scenes().LoadTemplate(WriteRiderAndCameras(folder.path()).string());
    ASSERT_NE(loaded, nullptr) << testing::PrintToString(engine::Scenes().problems());
    engine::GameObject& game = engine::Instantiate(*loaded);
    test.Step();
    engine::Transform* rider = game.transform().Find("Rider");
    engine::Transform* figure = game.transform().Find("Rider/Character");
    ASSERT_NE(figure, nullptr);
    auto* stack = rider->gameObject().GetComponent<bw::PlayerStackController>();
    ASSERT_NE(stack, nullptr);

    int cubes = bw::BreezeWayShared::NbCubes;
    ASSERT_GE(cubes, 1);
    // From a start to a World Cup stack of thousands. The camera draws back with the stack up to 200 cubes,
    // showing the track below and ahead of it; higher, it keeps its distance and the rider its size.
    for (const int wanted : {1, 6, 25, 60, 200, 400, 3000}) {
        SCOPED_TRACE(testing::Message() << wanted << " cubes");
        for (; cubes < wanted; ++cubes) {
            stack->GenerateCube();
        }
        ASSERT_EQ(bw::BreezeWayShared::NbCubes, wanted);
        test.Step(150); // the offsets and the blend settle
        const Vector3 feet = OnScreen(figure->position());
        const Vector3 head = OnScreen(figure->position() + Vector3::up() * RIDER_HEIGHT_UNITS);
        for (const Vector3& point : {feet, head}) {
            EXPECT_GT(point.z, 0.0f) << "in front of the camera";
            EXPECT_GT(point.x, 0.3f);
            EXPECT_LT(point.x, 0.7f);
            // Clear of the bottom edge and of the score at the top.
            EXPECT_GT(point.y, 0.15f);
            EXPECT_LT(point.y, 0.8f);
        }
        EXPECT_GT(head.y - feet.y, wanted <= 60 ? 0.02f : 0.01f) << "the rider is big enough to see";
        EXPECT_GT(OnScreen(figure->position() + Vector3::down() * 2.5f).y, 0.0f) << "the top of the stack";
        if (wanted <= 200) {
            const float aheadUnits = std::max(40.0f, 0.3f * static_cast<float>(wanted));
            const Vector3 ahead = OnScreen(rider->position() + Vector3::forward() * aheadUnits);
            EXPECT_GT(ahead.y, 0.0f) << "the track ahead";
            EXPECT_LT(ahead.y, 1.0f) << "the track ahead";
        }
    }
}

} // namespace
