/*
 * Exercises the pieces that dress a track: walls of blocks, steps, random transforms and random
 * materials. Objects are built in a headless world, either as templates that get instantiated or
 * directly as live ones. Components that act at start need a frame step before their results can
 * be read, while wall generation, step scaling and block use are called directly. Random results
 * are checked by range or by membership in the candidates, not by exact value.
 */
#include "game/building_controller.hpp"
#include "game/material_random_properties.hpp"
#include "game/platform_controller.hpp"
#include "game/random_transform.hpp"
#include "game/wall_controller.hpp"
#include "game/walls_controller.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "tests/game/track_world.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using bw::WallController;

class TrackElementsTest : public testing::Test {
protected:
    // Blocks become children of the wall, and their local y decides the row once the wall's own
    // height is added.
    WallController& Block(engine::GameObject& wall, float x, float y) {
        engine::GameObject& block = engine::GameObject::Create("Block", &wall.transform());
        block.transform().SetLocalPosition({x, y, 0});
        return block.AddComponent<WallController>();
    }

    bw::test::TrackWorld track;
};

TEST_F(TrackElementsTest, PayingForOneBlockMarksTheRestOfItsRowOnly) {
    engine::GameObject& wall = track.test.CreateTemplate("Wall");
    wall.AddComponent<bw::WallsController>();
    Block(wall, -1, 0.5f);
    Block(wall, 0, 0.5f);
    Block(wall, 1, 1.5f);
    Block(wall, 1, 0.5f).gameObject().SetActive(false); // inactive blocks belong to the row too

    engine::GameObject& copy = engine::Instantiate(wall);
    copy.transform().SetPosition({0, 2, 40}); // raised: levels follow the world height
    // Passing true includes inactive blocks. The indices below follow the order of creation, so 0,
    // 1 and 3 sit at height 0.5, 2 sits at 1.5, and 3 is the inactive one.
    auto blocks = copy.GetComponentsInChildren<WallController>(true);
    ASSERT_EQ(copy.GetComponent<bw::WallsController>()->wallControllers().size(), 4u);
    // The level is the whole part of the world height: 2 + 0.5 = 2.5 gives 2, and 2 + 1.5 = 3.5
    // gives 3.
    EXPECT_EQ(blocks[0]->Level(), 2);
    EXPECT_EQ(blocks[2]->Level(), 3);

    int heard = -1;
    // The listener writes to a local by reference, so the block must not fire it after this test's
    // scope ends. Starting from -1 tells "not called" apart from any level expected here.
    blocks[0]->onUse.AddListener(bw::SceneEvent<int>::Target([&heard](int level) { heard = level; }));
    blocks[0]->Use();
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(blocks[1]->IsUsed());
    EXPECT_FALSE(blocks[2]->IsUsed());
    EXPECT_TRUE(blocks[3]->IsUsed());
    // The template's blocks are untouched by its copy's play.
    EXPECT_FALSE(wall.GetComponentsInChildren<WallController>(true)[1]->IsUsed());
}

TEST_F(TrackElementsTest, AuthoringLaysOneBlockPerSetCellAndAStepScalesToItsLevel) {
    engine::GameObject& blockTemplate = track.test.CreateTemplate("Block");
    blockTemplate.AddComponent<WallController>();
    auto& walls = track.test.Add<bw::WallsController>("Wall");
    engine::GameObject& container = engine::GameObject::Create("Blocks", &walls.transform());
    engine::GameObject::Create("Old", &container.transform());
    walls.wallTemplate = &blockTemplate;
    walls.container = &container.transform();
    // Each string is a row, counted from level 0, and each X is a block. Five columns are centred
    // on x = 0, so column 0 lies at -2 and column 4 at 2. The first row therefore gives x = -2, -1
    // and 2, and the second gives -1 at level 1.
    walls.booleanTable = {"XX..X", ".X..."};

    walls.Generate();
    track.test.Step(); // the old child goes at the end of the frame
    // A set makes the comparison independent of child order, but it would also hide duplicates.
    // The child count of 4 below catches those, and shows that the old child is gone.
    std::set<std::pair<float, int>> laid;
    for (WallController* block : container.GetComponentsInChildren<WallController>(true)) {
        laid.insert({block->transform().localPosition().x, block->Level()});
    }
    EXPECT_EQ(laid, (std::set<std::pair<float, int>>{{-2, 0}, {-1, 0}, {2, 0}, {-1, 1}}));
    EXPECT_EQ(container.transform().childCount(), 4);

    auto& step = track.test.Add<bw::PlatformController>("Step");
    step.Level = 3;
    step.Apply();
    EXPECT_FLOAT_EQ(step.transform().localScale().y, 3.0f);
}

TEST_F(TrackElementsTest, RandomTransformDrawsWithinItsRanges) {
    // Twenty fixed seeds vary the draws while keeping a failure repeatable. A fresh object is used
    // per seed, since the jitter is applied when the object first runs.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        auto& jitter = track.test.Add<bw::RandomTransform>("Tree");
        // A start away from the origin shows that the offset is added to the authored position: x
        // must end up between 9 and 11.
        jitter.transform().SetLocalPosition({10, 0, 0});
        jitter.positionOffsets = {-1, 0, 2}; // a negative offset counts by its size
        jitter.rotationOffsets = {0, 90, 0};
        jitter.uniformScale = false;
        jitter.minScaleVec = {1, 2, 3};
        jitter.maxScaleVec = {1.5f, 2, 4};
        track.test.Step();
        const engine::Transform& t = jitter.transform();
        EXPECT_LE(std::abs(t.localPosition().x - 10), 1.0f);
        // A zero offset, like the equal scale limits of 2 on y, leaves nothing to draw, so exact
        // equality holds.
        EXPECT_EQ(t.localPosition().y, 0.0f);
        EXPECT_LE(std::abs(t.localPosition().z), 2.0f);
        // Euler angles read back in the range 0 to 360, so a turn of -30 appears as 330. The
        // allowed band of -90 to 90 thus splits into two, with 0.01 of slack for rounding.
        const float yaw = t.localEulerAngles().y;
        EXPECT_TRUE(yaw <= 90.01f || yaw >= 269.99f) << yaw;
        EXPECT_GE(t.localScale().x, 1.0f);
        EXPECT_LE(t.localScale().x, 1.5f);
        EXPECT_EQ(t.localScale().y, 2.0f);
        EXPECT_GE(t.localScale().z, 3.0f);
    }
}

TEST_F(TrackElementsTest, MaterialsAreDrawnFromTheCandidatesOnTheRenderersOwnCopy) {
    engine::Scene& scene = track.test.world().activeScene();
    auto& shared = scene.AddAsset<engine::Material>("Leaves");
    auto& red = scene.AddAsset<engine::Material>("Red");
    auto& blue = scene.AddAsset<engine::Material>("Blue");

    engine::GameObject& tree = track.test.Create("Tree");
    auto& renderer = tree.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(&shared);
    auto& properties = tree.AddComponent<bw::MaterialRandomProperties>();
    // Lists with one candidate make the draw predictable. The second colour property has no
    // candidates and its flag set, so its colour is random and only the alpha can be checked.
    properties.colorProperties = {{{"_Color", {engine::Color(0, 1, 0, 1)}}, false}, {{"_Tint", {}}, true}};
    properties.floatProperties = {{"_Gloss", {0.25f}}};

    auto& building = track.test.Add<bw::BuildingController>("Building");
    auto& wallA = building.gameObject().AddComponent<engine::MeshRenderer>();
    engine::GameObject& roof = engine::GameObject::Create("Roof", &building.transform());
    auto& wallB = roof.AddComponent<engine::MeshRenderer>();
    // Both renderers are listed, and the roof's sits on a child object. One draw serves the whole
    // building, so the two must end up with the same material, whichever it is.
    building.meshRenderers = {&wallA, &wallB};
    building.materials = {&red, &blue};

    // This object has no renderer, so its component can't set itself up and must log the
    // initialisation error once instead of failing the frame.
    engine::GameObject& bare = track.test.Create("Bare");
    bare.AddComponent<bw::MaterialRandomProperties>().materialIndex = 0;

    track.test.Step();
    ASSERT_NE(properties.currentMaterial, nullptr);
    EXPECT_NE(properties.currentMaterial.get(), &shared) << "the shared material stays as authored";
    EXPECT_EQ(properties.currentMaterial->GetColor("_Color"), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(properties.currentMaterial->GetColor("_Tint").a, 1.0f);
    EXPECT_FLOAT_EQ(properties.currentMaterial->GetFloat("_Gloss"), 0.25f);
    // Writing to the shared asset would change everything else that uses it, so the new property
    // must be missing there.
    EXPECT_FALSE(shared.HasProperty("_Gloss"));

    ASSERT_EQ(wallA.sharedMaterials.size(), 1u);
    EXPECT_TRUE(wallA.sharedMaterial() == &red || wallA.sharedMaterial() == &blue);
    EXPECT_EQ(wallB.sharedMaterial(), wallA.sharedMaterial());

    EXPECT_EQ(track.logs.Count(engine::LogLevel::Error, bw::MaterialRandomProperties::INIT_ERROR), 1);
}

} // namespace
