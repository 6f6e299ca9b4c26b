/*
 * Checks the components that change their look with the current rarity mode: shown object,
 * material slot, sky and fog, and trail gradient. The mode tests wire up a component, step the
 * world so that it takes up the mode in force, then change the rarity and read the result without
 * a further frame. Two of them also send in a number outside the modes, which has to leave the
 * last look in place. The remaining tests cover when the trail emits during a level and how the
 * avatar view switches its ground.
 */
#include "flow/zarvo_game_manager.hpp"
#include "game/avatar_view_3d_controller.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/mode_material_applier.hpp"
#include "game/mode_object_enabler.hpp"
#include "game/sky_controller.hpp"
#include "game/trail_controller.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/game/rarity_modes.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bw::Rarity;
using bw::test::ChangeRarity;

class ModeVariantsTest : public testing::Test {
protected:
    // The render settings are global and would carry a sky and fog into the next test. This body
    // runs before the members are destroyed, so the settings let go of the materials while their
    // world still exists.
    ~ModeVariantsTest() override { engine::RenderSettings::Reset(); }

    engine::Material& AddMaterial(const std::string& name) {
        return test.world().activeScene().AddAsset<engine::Material>(name);
    }

    // Members are destroyed in reverse order, so the world and its components go first, while the
    // log capture and the rarity guard are still there.
    bw::test::RarityReset rarity;
    engine::LogCapture logs;
    engine::TestWorld test;
};

TEST_F(ModeVariantsTest, ObjectEnablerShowsTheModesObjectAndKeepsItForAValueOutsideTheModes) {
    auto& enabler = test.Add<bw::ModeObjectEnabler>("Enabler");
    std::array<engine::GameObject*, 4> objects{&test.Create("Practice"), &test.Create("Common"),
                                               &test.Create("Limited"), &test.Create("Epic")};
    // All four start hidden, so one that is active later was switched on by the enabler.
    for (engine::GameObject* object : objects) {
        object->SetActive(false);
    }
    enabler.practiceObject = objects[0];
    enabler.commonObject = objects[1];
    enabler.limitedObject = objects[2];
    enabler.epicObject = objects[3];
    std::vector<std::string> announced;
    // Records each announcement, including one that repeats the object already shown.
    enabler.onChangeValue.AddListener(
        bw::Delegate<void(engine::GameObject*)>([&announced](engine::GameObject* shown) {
            announced.push_back(shown != nullptr ? shown->name : "<none>");
        }));
    // Lists the names of all active objects, so two shown at once fail the comparison just as a
    // wrong one does.
    const auto shown = [&objects] {
        std::string names;
        for (engine::GameObject* object : objects) {
            names += object->activeSelf() ? object->name + " " : "";
        }
        return names;
    };

    test.Step();
    EXPECT_EQ(shown(), "Practice ") << "the first frame applies the current mode";
    ChangeRarity(Rarity::Limited);
    EXPECT_EQ(shown(), "Limited ");
    // The number 9 matches no mode. The enabler keeps the limited object but announces it again,
    // which explains the second "Limited" in the list below.
    ChangeRarity(static_cast<Rarity>(9));
    EXPECT_EQ(shown(), "Limited ") << "re-activated, not dropped";
    EXPECT_EQ(announced, (std::vector<std::string>{"Practice", "Limited", "Limited"}));

    // Switching off the object that carries the enabler stops it from hearing mode changes, so the
    // epic object stays hidden.
    enabler.gameObject().SetActive(false);
    ChangeRarity(Rarity::Epic);
    EXPECT_EQ(shown(), "Limited ") << "a disabled enabler does not follow the mode";
}

TEST_F(ModeVariantsTest, MaterialApplierReplacesItsSlotAndRefusesAMissingRendererOrSlot) {
    engine::Material& base = AddMaterial("Base");
    engine::Material& epic = AddMaterial("Epic");
    engine::Material& common = AddMaterial("Common");
    engine::GameObject& holder = test.Create("Holder");
    // The holder stays inactive until the applier has its materials and slot, so the component
    // does not start half set up.
    holder.SetActive(false);
    engine::GameObject& model = test.Create("Model", &holder.transform());
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    // Both slots begin with the same material, so the later checks show that slot 1 changed and
    // slot 0 did not.
    renderer.sharedMaterials = {&base, &base};
    auto& applier = holder.AddComponent<bw::ModeMaterialApplier>();
    applier.practiceMaterial = &base;
    applier.commonMaterial = &common;
    applier.epicMaterial = &epic;
    applier.materialIndex = 1;
    holder.SetActive(true);
    test.Step();

    ChangeRarity(Rarity::Epic);
    EXPECT_EQ(applier.meshRenderer.get(), &renderer) << "found among the children";
    EXPECT_EQ(renderer.sharedMaterials[0].get(), &base);
    EXPECT_EQ(renderer.sharedMaterials[1].get(), &epic);

    // Two materials make slots 0 and 1, so 2 is the first index past the end. The applier logs an
    // error and leaves the renderer as it was.
    applier.materialIndex = 2;
    ChangeRarity(Rarity::Common);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "materialIndex is out of range."), 1);
    EXPECT_EQ(renderer.sharedMaterials[1].get(), &epic) << "unchanged";

    engine::GameObject& alone = test.Create("Lonely");
    alone.SetActive(false);
    // This object has no renderer on itself or below it, so a direct call must end in the error,
    // which carries the object's name.
    alone.AddComponent<bw::ModeMaterialApplier>().ChangeMaterial(&epic);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "MeshRenderer is not assigned.[Lonely]"), 1);
}

TEST_F(ModeVariantsTest, SkyAndFogFollowTheModeAndAValueOutsideTheModesChangesNothing) {
    auto& sky = test.Add<bw::SkyController>("Sky");
    std::array<engine::Material*, 4> skies{&AddMaterial("Practice Sky"), &AddMaterial("Common Sky"),
                                           &AddMaterial("Limited Sky"), &AddMaterial("Epic Sky")};
    sky.practiceSkyboxMaterial = skies[0];
    sky.commonSkyboxMaterial = skies[1];
    sky.limitedSkyboxMaterial = skies[2];
    sky.epicSkyboxMaterial = skies[3];
    // Each mode gets a fog colour and a sky of its own, so a mix-up between modes would show in
    // the comparisons.
    sky.practiceFogColor = engine::Color::white();
    sky.commonFogColor = engine::Color::blue();
    sky.limitedFogColor = engine::Color::red();
    sky.epicFogColor = engine::Color::yellow();
    // The first frame applies the practice look and is also expected to have fog switched on.
    test.Step();
    EXPECT_EQ(engine::RenderSettings::skybox(), skies[0]);
    EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color::white());
    EXPECT_TRUE(engine::RenderSettings::fog());

    ChangeRarity(Rarity::Epic);
    EXPECT_EQ(engine::RenderSettings::skybox(), skies[3]);
    EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color::yellow());
    // The number -1 matches no mode, so sky and fog must both stay at the epic pair.
    ChangeRarity(static_cast<Rarity>(-1));
    EXPECT_EQ(engine::RenderSettings::skybox(), skies[3]);
    EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color::yellow());
}

TEST_F(ModeVariantsTest, TrailTakesTheModesGradientWithPracticeSharingCommons) {
    engine::GameObject& object = test.Create("Trail");
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    auto& controller = object.AddComponent<bw::TrailController>();
    // No gradient is set up for practice; that mode is expected to show the common one.
    controller.trailCommonGradient = engine::Gradient::Between(engine::Color::blue(), engine::Color::white());
    controller.trailLimitedGradient = engine::Gradient::Between(engine::Color::red(), engine::Color::white());
    controller.trailEpicGradient = engine::Gradient::Between(engine::Color::yellow(), engine::Color::red());
    test.Step();

    // Epic comes first so that the step to practice is a real change: the trail has to switch back
    // from the epic gradient to the common one.
    ChangeRarity(Rarity::Epic);
    EXPECT_EQ(trail.colorGradient, controller.trailEpicGradient);
    ChangeRarity(Rarity::Practice);
    EXPECT_EQ(trail.colorGradient, controller.trailCommonGradient);
    ChangeRarity(Rarity::Limited);
    EXPECT_EQ(trail.colorGradient, controller.trailLimitedGradient);
}

TEST_F(ModeVariantsTest, TrailEmitsFromLevelStartUntilTheRiderStopsAndClearsAtHome) {
    engine::GameObject& object = test.Create("Trail");
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    // Emission is turned off by hand, so finding it on after the level start must be the
    // controller's doing.
    trail.emitting = false;
    object.AddComponent<bw::TrailController>();
    test.Step();

    bw::ZarvoGameManager::StartLevel();
    EXPECT_TRUE(trail.emitting);
    // The trail lays its points as the object moves from frame to frame, here from z = 0 to z = 4;
    // without them the check for an empty trail at the end would prove nothing.
    for (int i = 0; i < 5; ++i) {
        object.transform().SetPosition({0.0f, 0.0f, static_cast<float>(i)});
        test.Step();
    }
    EXPECT_FALSE(trail.points().empty());
    // Death ends the emission, and the return to home is what must leave the trail without points.
    bw::BreezeWayShared::OnPlayerDied.Raise();
    EXPECT_FALSE(trail.emitting);
    bw::ZarvoGameManager::ReturnToHome();
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(ModeVariantsTest, AvatarViewShowsTheGrassOrTheStand) {
    engine::GameObject& view = test.Create("Avatar View");
    // The view stays inactive until both grounds are assigned, because activating it already
    // applies the default choice.
    view.SetActive(false);
    engine::GameObject& grass = test.Create("Grass", &view.transform());
    engine::GameObject& stand = test.Create("Stand", &view.transform());
    auto& avatar = view.AddComponent<bw::AvatarView3DController>();
    avatar.grassPlans = &grass;
    avatar.grassOnStand = &stand;
    // Activation alone shows the grass and hides the stand; Refresh(true) then swaps the two, and
    // neither needs a frame.
    view.SetActive(true);
    EXPECT_TRUE(grass.activeSelf());
    EXPECT_FALSE(stand.activeSelf());
    avatar.Refresh(true);
    EXPECT_FALSE(grass.activeSelf());
    EXPECT_TRUE(stand.activeSelf());
}

} // namespace
