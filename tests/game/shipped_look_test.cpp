/*
 * Checks that the shipped assets give the game's modes and track their look. One test runs the
 * rider and switches its models, one reads the scene's JSON without loading it into the engine,
 * and one loads the chunk templates and compares the materials their renderers hold. The JSON test
 * finds a component's settings by object path, then follows the material names in them back to the
 * asset lists of the scene and of the track look file.
 */
#include "game/cube_controller.hpp"
#include "game/player_model_controller.hpp"
#include "game/trail_controller.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "tests/game/rarity_modes.hpp"
#include "tests/game/rider_world.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using bw::PlayerModelController;
using bw::Rarity;
using json = nlohmann::json;

const std::filesystem::path ASSETS = std::filesystem::path(BW_SOURCE_DIR) / "assets";
constexpr Rarity MODES[] = {Rarity::Practice, Rarity::Common, Rarity::Limited, Rarity::Epic};

json ReadJson(const std::string& file) {
    // A missing or malformed file makes the parse throw, so the calling test fails here rather
    // than on an empty document.
    std::ifstream stream(ASSETS / file);
    return json::parse(stream);
}

// The settings of the first component of `type` on the object at `path` (names from the root list).
json ComponentSettings(const json& objects, const std::vector<std::string>& path, const std::string& type) {
    // Stands in for the children of an object that has none. It is static so that the pointer to
    // it outlives the loop pass that takes it.
    static const json NONE = json::array();
    const json* list = &objects;
    const json* found = nullptr;
    for (const std::string& name : path) {
        found = nullptr;
        // The scan doesn't stop at a match, so among siblings of the same name the last one is
        // used.
        for (const json& object : *list) {
            if (object.value("name", "") == name) {
                found = &object;
            }
        }
        if (found == nullptr) {
            // An empty return is a null value, which callers test with is_null to tell a missing
            // object or component from one that is there.
            return {};
        }
        list = found->contains("children") ? &(*found)["children"] : &NONE;
    }
    for (const json& component : found->value("components", json::array())) {
        if (component.value("type", "") == type) {
            // A component without settings gives an empty object, not null, so it still counts as
            // found.
            return component.value("settings", json::object());
        }
    }
    return {};
}

// An empty `colour` asks only that the material exists; otherwise its settings must also list that
// colour. The first material of the name decides.
bool HasMaterial(const json& file, const std::string& name, const std::string& colour) {
    for (const json& asset : file["assets"]) {
        if (asset["type"] == "Material" && asset["name"] == name) {
            return colour.empty() || asset["settings"]["colors"].contains(colour);
        }
    }
    return false;
}

// The string test comes first because get<std::string> throws on other JSON types.
bool IsColour(const json& value) {
    engine::Color parsed;
    return value.is_string() && engine::Color::TryParseHtml(value.get<std::string>().c_str(), parsed);
}

TEST(ShippedLookTest, EveryModeHasItsOwnRiderModelsHighAndLowAndTrailColours) {
    bw::test::RarityReset rarity;
    bw::test::RiderWorld world;
    auto& models = *world.root->GetComponentInChildren<PlayerModelController>();
    std::set<const engine::GameObject*> seen;
    for (const Rarity mode : MODES) {
        for (const bool inGame : {false, true}) {
            SCOPED_TRACE(std::string(bw::MemberName(mode)) + (inGame ? " Low" : " High"));
            models.ChangeMode(mode, inGame);
            const engine::GameObject* model = models.CurrentModel();
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(model->activeSelf());
            EXPECT_GE(model->GetComponentsInChildren<engine::MeshRenderer>().size(), 3u)
                << "a body, a head, eyes";
            EXPECT_NE(models.CurrentAC(), nullptr);
            // The set holds addresses, so a model shown for both High and Low counts once: 1 for
            // Practice plus 2 for each of the three paid modes makes 7.
            seen.insert(model);
        }
    }
    EXPECT_EQ(seen.size(), 7u) << "Practice has one model, every paid mode a High and a Low one";
    EXPECT_EQ(world.logs.Count(engine::LogLevel::Error), 0);

    const auto* trail = world.root->GetComponentInChildren<bw::TrailController>();
    ASSERT_NE(trail, nullptr);
    // All three pairs are compared, since two inequalities alone would let the remaining pair be
    // equal.
    EXPECT_NE(trail->trailCommonGradient, trail->trailLimitedGradient);
    EXPECT_NE(trail->trailLimitedGradient, trail->trailEpicGradient);
    EXPECT_NE(trail->trailEpicGradient, trail->trailCommonGradient);
    EXPECT_NE(trail->trailCommonGradient, engine::Gradient{}) << "set, not the plain white default";
}

TEST(ShippedLookTest, TheGameSceneGivesEveryModeASkyAndAFogAndTheSoloPaletteFiveEntries) {
    const json scene = ReadJson("scenes/game.json");
    const json sky = ComponentSettings(scene["objects"], {"Game", "Look"}, "SkyController");
    ASSERT_FALSE(sky.is_null()) << "Game/Look has a SkyController";
    std::set<std::string> fogs;
    for (const char* mode : {"practice", "common", "limited", "epic"}) {
        SCOPED_TRACE(mode);
        const json material = sky[std::string(mode) + "SkyboxMaterial"];
        // Must stop the test here: the next line reads the value as a string and would throw on
        // another type.
        ASSERT_TRUE(material.is_string());
        EXPECT_TRUE(HasMaterial(scene, material.get<std::string>(), "_TopColor"));
        const json fog = sky[std::string(mode) + "FogColor"];
        EXPECT_TRUE(IsColour(fog));
        // Fogs are compared as JSON text, not as parsed colours, so two spellings of one colour
        // would count as two.
        fogs.insert(fog.dump());
    }
    EXPECT_EQ(fogs.size(), 4u) << "a fog of its own per mode";

    const json palette = ComponentSettings(scene["objects"], {"Game", "Look"}, "SoloColorController");
    ASSERT_FALSE(palette.is_null()) << "Game/Look has a SoloColorController";
    // The fallback of 0 makes a missing setting fail as well as a zero or negative one.
    EXPECT_GT(palette.value("changeEveryXLevels", 0), 0);
    ASSERT_EQ(palette["colors"].size(), 5u);
    for (const json& entry : palette["colors"]) {
        for (const char* colour : {"fogColor", "floorColor", "cubeColor"}) {
            EXPECT_TRUE(IsColour(entry[colour])) << colour;
        }
        for (const char* number : {"skyHue", "skyExposure", "skyContrast"}) {
            EXPECT_TRUE(entry[number].is_number()) << number;
        }
    }
    EXPECT_TRUE(HasMaterial(scene, palette["sky"].get<std::string>(), "_TopColor"));
    // The sky material is listed in the scene itself, while the floor and cube materials are in
    // the track's own look file. For these only the names are checked, hence the empty colour.
    const json look = ReadJson("track/track_look.json");
    for (const char* material : {"floorTop", "floorSide", "cubeFace", "cubeEdge"}) {
        EXPECT_TRUE(HasMaterial(look, palette[material].get<std::string>(), "")) << material;
    }
    // Read from Game/Look, this path goes up to Game and down to its Rider/Trail.
    EXPECT_EQ(palette["playerTrail"], "../Rider/Trail");
}

TEST(ShippedLookTest, EveryChunkDrawsItsFloorAndItsCubesWithTheSharedMaterialsThePaletteColours) {
    // Both sets of types are registered before the first template is loaded, as the chunks are
    // built from them.
    engine::RegisterEngineTypes();
    bw::RegisterGameTypes();
    engine::TestWorld test;
    engine::Scenes().SetAssetFolder(ASSETS);
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / "track/chunks")) {
        const std::string file = "track/chunks/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        engine::GameObject* chunk = engine::Scenes().LoadTemplate(file);
        ASSERT_NE(chunk, nullptr) << testing::PrintToString(engine::Scenes().problems());
        // The cast gives null for an asset of another type as well as for a missing one, so the
        // assertion below covers both.
        const engine::Material* floorTop =
            dynamic_cast<engine::Material*>(test.world().FindAsset("Track Floor Top"));
        const engine::Material* cubeFace =
            dynamic_cast<engine::Material*>(test.world().FindAsset("Track Cube Face"));
        ASSERT_NE(floorTop, nullptr);
        ASSERT_NE(cubeFace, nullptr);
        int slabs = 0;
        int cubes = 0;
        for (const engine::MeshRenderer* renderer :
             chunk->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // Slabs are told by object name and cubes by a CubeController above the renderer;
            // other renderers are passed over. The materials are compared by address, so a copy
            // with equal colours would fail: recolouring the shared material would not reach it.
            if (renderer->gameObject().name == "Slab") {
                EXPECT_EQ(renderer->sharedMaterial(), floorTop);
                ++slabs;
            } else if (renderer->GetComponentInParent<bw::CubeController>(true) != nullptr) {
                EXPECT_EQ(renderer->sharedMaterial(), cubeFace);
                ++cubes;
            }
        }
        EXPECT_GT(slabs, 0);
        // Cube renderers are counted against cube controllers, so a cube that lost its mesh leaves
        // the count one short. A chunk without cubes passes with 0 on both sides, but one without
        // slabs fails above.
        EXPECT_EQ(cubes, static_cast<int>(chunk->GetComponentsInChildren<bw::CubeController>(true).size()))
            << "every pickup cube draws";
    }
}

} // namespace
