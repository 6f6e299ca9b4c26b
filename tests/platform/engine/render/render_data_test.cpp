/*
 * Checks the data behind rendering in a headless world, with no drawn pixels involved: shared and
 * per-object materials, trails, sky and fog, and the animator's parameters, call record and clips.
 * Each test gets its own TestWorld from the fixture, then either adds components directly or loads
 * a JSON scene into the active scene. Time moves only when a test calls Step, so trail ages and
 * clip positions follow from frameDeltaSec times the number of steps. Tests that load JSON call
 * RegisterEngineTypes before LoadInto and write their scene to a temporary folder that they remove
 * again.
 */
#include "platform/engine/render/animator.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace engine;

class RenderDataTest : public ::testing::Test {
protected:
    // Must stay above scene: members are initialised in declaration order, and scene's initialiser
    // calls test.world().
    TestWorld test;
    Scene& scene = test.world().activeScene();
};

TEST_F(RenderDataTest, PerObjectMaterialsLeaveTheSharedOneAlone) {
    Material& shared = scene.AddAsset<Material>("Floor");
    shared.SetColor(Color::red());
    auto& first = test.Add<MeshRenderer>("A");
    auto& second = test.Add<MeshRenderer>("B");
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);

    // Asking for material() is what splits the renderer from the shared asset: it gets a copy
    // named after the original, and the new colour lands on that copy only.
    first.material()->SetColor(Color::blue());
    EXPECT_EQ(first.material()->name, "Floor (Instance)");
    EXPECT_EQ(first.sharedMaterial(), first.material()) << "the renderer now draws with its copy";
    EXPECT_EQ(shared.color(), Color::red());
    EXPECT_EQ(second.sharedMaterial(), &shared);

    // A shared-material change reaches every renderer still using it.
    const int hue = Material::PropertyToID("_Hue");
    // Written by id and read back by name below, so both forms must reach the same property. The
    // first renderer's copy was made before this write, which is why it still reads 0.
    shared.SetFloat(hue, 0.25f);
    EXPECT_FLOAT_EQ(second.sharedMaterial()->GetFloat("_Hue"), 0.25f);
    EXPECT_FLOAT_EQ(first.material()->GetFloat(hue), 0.0f);
    EXPECT_EQ(Material::PropertyToID("_Hue"), hue);

    // Copies of an object get copies of its per-object materials.
    auto& copy = Instantiate(first);
    // Had Instantiate handed over the same per-object material, the green set below would also
    // recolour the first renderer.
    EXPECT_NE(copy.material(), first.material());
    EXPECT_EQ(copy.material()->color(), Color::blue());
    copy.material()->SetColor(Color::green());
    EXPECT_EQ(first.material()->color(), Color::blue());
}

TEST_F(RenderDataTest, RenderersAndMaterialsLoadFromScenes) {
    RegisterEngineTypes();
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("bw_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and closed before LoadInto opens the file.
    std::ofstream(folder / "look.json") << R"({
        "assets": [{"type": "Material", "name": "Cube", "settings": {"colors": {"_Color": "#00FF00"},
                    "floats": {"_Exposure": 1.5}}}],
        "objects": [{"name": "Block", "components": [
            {"type": "MeshRenderer", "settings": {"mesh": "Sphere", "sharedMaterials": ["Cube"]}},
            {"type": "TrailRenderer", "settings": {"timeSec": 2, "colorGradient": {
                "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}]}}}]}]})";
    // An ASSERT rather than an EXPECT, because the lines below dereference what Find returns and
    // need the objects to exist.
    ASSERT_TRUE(Scenes().LoadInto(scene, (folder / "look.json").string()))
        << ::testing::PrintToString(Scenes().problems());
    std::filesystem::remove_all(folder);

    auto* renderer = GameObject::Find("Block")->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh, PrimitiveMesh::Sphere);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    // The renderer names its material as the string "Cube"; the loader has to match that to the
    // asset declared in the same file, whose "#00FF00" is pure green.
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::green());
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Exposure"), 1.5f);
    auto* trail = GameObject::Find("Block")->GetComponent<TrailRenderer>();
    // The trail's start and end colours are read from its gradient, here the keys at time 0 and
    // time 1.
    EXPECT_EQ(trail->startColor(), Color::red());
    EXPECT_EQ(trail->endColor(), Color::blue());
}

TEST_F(RenderDataTest, TrailEmitsFadesAndClears) {
    auto& trail = test.Add<TrailRenderer>("Trail");
    trail.timeSec = 0.5f;
    trail.colorGradient = Gradient::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    // Halfway between the ends every channel is the mean, alpha included: red (1+0)/2 = 0.5, blue
    // (0+1)/2 = 0.5, alpha (1+0)/2 = 0.5.
    EXPECT_EQ(trail.colorGradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));

    trail.SetStartColor(Color::green());
    EXPECT_EQ(trail.startColor(), Color::green());
    EXPECT_EQ(trail.endColor(), Color(0, 0, 1, 0)) << "the other end stays";

    test.frameDeltaSec = 0.125f; // exact in binary, so ages on the 0.5 s edge compare exactly
    // An emitting trail adds one point per step even though the object never moves, so 3 steps
    // give 3 points.
    test.Step(3);
    EXPECT_EQ(trail.points().size(), 3u);
    // After 13 steps the surviving ages are 0, 0.125, 0.25, 0.375 and 0.5 s: five points, since
    // one exactly as old as timeSec is still kept.
    test.Step(10);
    EXPECT_EQ(trail.points().size(), 5u) << "points older than 0.5 s are gone";

    // Switching emission off adds no points but lets the old ones go on ageing. Two steps add 0.25
    // s to each age, leaving those now at 0.25, 0.375 and 0.5 s.
    trail.emitting = false;
    test.Step(2);
    EXPECT_EQ(trail.points().size(), 3u);
    trail.Clear();
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(RenderDataTest, SkyAndFogFollowTheScene) {
    Material& sky = scene.AddAsset<Material>("EpicSky");
    RenderSettings::SetSkybox(&sky);
    RenderSettings::SetFogColor(Color::yellow());
    EXPECT_EQ(RenderSettings::skybox(), &sky);
    EXPECT_EQ(RenderSettings::fogColor(), Color::yellow());
    // The sky is an asset of this scene and goes away with it. RenderSettings is not told to drop
    // it, yet must read as null afterwards instead of returning a dangling pointer.
    test.world().UnloadScene(scene);
    test.Step();
    EXPECT_EQ(RenderSettings::skybox(), nullptr) << "an unloaded sky reads as none";
    // These settings are reached through static calls, not through the fixture, so the test clears
    // its yellow fog itself.
    RenderSettings::Reset();
}

TEST_F(RenderDataTest, AnimatorRecordsTriggersBoolsAndRebinds) {
    auto& animator = test.Add<Animator>("Model");
    const int jump = Animator::StringToHash("jump");
    EXPECT_EQ(Animator::StringToHash("jump"), jump);
    EXPECT_NE(Animator::StringToHash("die"), jump);

    animator.SetTrigger(jump);
    // Set by name here and read by hash below: both address the same parameter.
    animator.SetBool("grounded", true);
    EXPECT_TRUE(animator.IsTriggerSet(jump));
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("grounded")));
    animator.ResetTrigger(jump);
    EXPECT_FALSE(animator.IsTriggerSet(jump));

    animator.SetTrigger("die");
    // Rebind clears triggers and bools alike: "die" and "grounded" were both set just before.
    animator.Rebind();
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("die")));
    EXPECT_FALSE(animator.GetBool(Animator::StringToHash("grounded")));
    // The names are a record of triggers fired, in order of first use. Neither ResetTrigger nor
    // Rebind removes any, "jump" is listed although it was set by id, and the bool is not
    // included.
    EXPECT_EQ(animator.TriggerNames(), (std::vector<std::string>{"jump", "die"}));
    EXPECT_EQ(animator.calls().back().kind, Animator::CallKind::Rebind);
}

TEST_F(RenderDataTest, AnimatorKeepsOnlyItsLatestCallsOldestFirst) {
    auto& animator = test.Add<Animator>("Model");
    // Five calls more than the record holds, so ids 0 to 4 must fall out and the oldest one left
    // is id 5.
    constexpr int CALLS = static_cast<int>(Animator::CALL_HISTORY) + 5;
    for (int i = 0; i < CALLS; ++i) {
        animator.SetBool(i, true);
    }
    const std::vector<Animator::Call> calls = animator.calls();
    ASSERT_EQ(calls.size(), Animator::CALL_HISTORY);
    EXPECT_EQ(calls.front().id, CALLS - static_cast<int>(Animator::CALL_HISTORY));
    EXPECT_EQ(calls.back().id, CALLS - 1);
    // The call that set id 0 has left the record, but its value can still be read.
    EXPECT_TRUE(animator.GetBool(0)) << "only the record is bounded, not the parameters";
}

TEST_F(RenderDataTest, ATriggerWithAClipPlaysItsScaleKeysAndCanSwitchTheObjectOff) {
    RegisterEngineTypes();
    const auto folder = std::filesystem::temp_directory_path() / ("bw_clip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "pickup.json") << R"({
        "assets": [{"type": "AnimatorController", "name": "Pickup", "settings": {"clips": [
            {"trigger": "get", "deactivateAtEnd": true,
             "scaleKeys": [{"time": 0.25, "scale": [2, 2, 2]}, {"time": 0.5, "scale": [0, 0, 0]}]}]}}],
        "objects": [{"name": "Zip", "components": [{"type": "MeshRenderer"},
            {"type": "Animator", "settings": {"controller": "Pickup"}}]}]})";
    ASSERT_TRUE(Scenes().LoadInto(scene, (folder / "pickup.json").string()))
        << ::testing::PrintToString(Scenes().problems());
    std::filesystem::remove_all(folder);
    GameObject& zip = *GameObject::Find("Zip");
    auto& animator = *zip.GetComponent<Animator>();

    animator.SetTrigger("jump");
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("jump"))) << "no clip: the trigger stays set";
    // Holds on to the loaded controller so it can be put back after the check without one.
    const Ref<AnimatorController> pickup = animator.controller;
    animator.controller = nullptr;
    animator.SetTrigger("get");
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("get"))) << "no controller: it stays set";
    animator.controller = pickup;
    // "get" is still set from the call made without a controller. Setting it again with the
    // controller in place starts the clip, which uses the trigger up at once, before any step.
    animator.SetTrigger("get");
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("get"))) << "its clip consumed it";
    test.frameDeltaSec = 0.125f;
    // Two steps of 0.125 s bring the clip to 0.25 s, exactly its first key, so the scale needs no
    // interpolation to compare equal.
    test.Step(2);
    EXPECT_EQ(zip.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(zip.activeSelf());
    // Two more steps reach the last key at 0.5 s. The final scale is applied and, because of
    // deactivateAtEnd, the object is switched off in that same step.
    test.Step(2);
    EXPECT_EQ(zip.transform().localScale(), Vector3::zero());
    EXPECT_FALSE(zip.activeSelf());
    // The renderer was never disabled itself; it reads as inactive because its object is.
    EXPECT_FALSE(zip.GetComponent<MeshRenderer>()->isActiveAndEnabled()) << "no longer drawn";
}

} // namespace
