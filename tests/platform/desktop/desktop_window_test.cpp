/*
 * Runs a small scene in a real window, saves a screenshot and measures how much of chosen regions
 * shows a given hue. `WindowScene` gives the things to be checked hues that can be told apart, so
 * a hue in a region says which object was drawn there. World objects are found by projecting
 * points through the main camera, widgets by their screen corners. Both lookups happen after the
 * run, so the world and the scene have to live until the last check.
 */
#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/run_windowed.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/outline.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using desktop_test::AddWidget;
using desktop_test::HueNear;
using desktop_test::OnScreen;
using desktop_test::Region;
using desktop_test::ShareOf;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Hues in degrees, close to those of the colours set in `WindowScene`. The label's (1, 0.85, 0)
// gives 60 * 0.85 = 51 exactly, while the track's (0.15, 0.35, 0.95) gives 225 against 228 here,
// so each check's tolerance has to cover such a gap. Change a colour and its hue together.
constexpr float TRACK_HUE = 228.0f;
constexpr float CUBE_HUE = 308.0f;
constexpr float LABEL_HUE = 51.0f;
constexpr float FADED_HUE = 130.0f;
constexpr float TRAIL_HUE = 28.0f;
constexpr float LIST_HUE = 160.0f;
constexpr float GEM_HUE = 196.0f; // the inline icon sheet's "Gem"

// Runs along +z at a steady speed, so its trail draws a ribbon behind it.
class Runner : public engine::Component {
public:
    static constexpr float SPEED_UNITS_PER_SEC = 12.0f;

protected:
    // Scaling by the frame's time makes the distance depend on game time alone, which lets the
    // trail checks predict where the ribbon ends.
    void Update() override {
        transform().Translate(Vector3(0.0f, 0.0f, SPEED_UNITS_PER_SEC * engine::Time::deltaTime()), true);
    }
};

// A track, a stack of cubes, an orange trail, a burst of particles, a scroll view and a canvas with a score
// label (an inline icon and digits), and an image on a hidden (alpha 0) panel.
class WindowScene {
public:
    WindowScene() {
        engine::GameObject& camera = engine::GameObject::Create("Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition({0.0f, 6.0f, -12.0f});
        camera.transform().LookAt({0.0f, 0.0f, 6.0f});
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogColor(Color(0.85f, 0.9f, 1.0f));

        AddMesh("Track", engine::PrimitiveMesh::Plane, {0.0f, 0.0f, 10.0f}, {0.6f, 1.0f, 3.0f},
                Color(0.15f, 0.35f, 0.95f));
        // Unit cubes centred at heights 0.5, 1.5 and 2.5 fill the stack from 0 to 3, so the check
        // at height 4 looks at empty space and the one at 1.5 hits the middle cube.
        for (int i = 0; i < 3; ++i) {
            cubes.push_back(&AddMesh("Cube", engine::PrimitiveMesh::Cube, {0.0f, 0.5f + i, 0.0f},
                                     Vector3::one(), Color(0.95f, 0.1f, 0.8f)));
        }

        engine::GameObject& runner = engine::GameObject::Create("Runner");
        runner.transform().SetPosition({TRAIL_X, 1.0f, 0.0f});
        runner.AddComponent<Runner>();
        auto& trail = runner.AddComponent<engine::TrailRenderer>();
        // Longer than the half second the run lasts, so the oldest part of the ribbon is still
        // there in the picture.
        trail.timeSec = 2.0f;
        // The same colour at both ends keeps one hue along the whole ribbon.
        trail.colorGradient = engine::Gradient::Between(Color(1.0f, 0.5f, 0.05f), Color(1.0f, 0.5f, 0.05f));

        engine::GameObject& sparks = engine::GameObject::Create("Sparks");
        sparks.transform().SetPosition({-3.0f, 1.0f, 2.0f});
        auto& particles = sparks.AddComponent<engine::ParticleSystem>();
        particles.loop = true;
        particles.Play();

        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        label = &AddWidget(canvasObject, "Score", {0.5f, 1.0f}, {0.0f, -90.0f}, {500.0f, 140.0f});
        auto& text = label->gameObject().AddComponent<engine::Text>();
        // The icon keeps its own hue while the digits take `text.color`, so both can be measured
        // separately in the label's one region.
        text.text = "<size=110><sprite=1><b>42</b></size>";
        text.color = Color(1.0f, 0.85f, 0.0f);
        text.alignment = engine::TextAnchor::MiddleCenter;
        label->gameObject().AddComponent<engine::Outline>();

        panel = &AddWidget(canvasObject, "Faded", {0.0f, 0.0f}, {160.0f, 160.0f}, {200.0f, 200.0f});
        // The image itself is opaque green; only the group's alpha of 0 keeps it out of the
        // picture, which is what the check is after.
        panel->gameObject().AddComponent<engine::Image>().color = Color(0.1f, 0.9f, 0.2f);
        panel->gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;

        // A scroll view 200 high over a list three times as tall.
        list = &AddWidget(canvasObject, "List", {1.0f, 0.5f}, {-160.0f, 0.0f}, {200.0f, 200.0f});
        // Centred on the view, the 600 high content reaches (600 - 200) / 2 = 200 past it above
        // and below. Those overhangs are what the scroll view has to cut off.
        engine::RectTransform& content =
            AddWidget(list->gameObject(), "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 600.0f});
        content.gameObject().AddComponent<engine::Image>().color = Color(0.1f, 0.8f, 0.53f);
        list->gameObject().AddComponent<engine::ScrollRect>().content = &content;
    }

    // The renderer gets a bare pointer to its material, and the scene keeps the ownership. The
    // scene must therefore outlive all drawing of the world.
    engine::MeshRenderer& AddMesh(std::string name, engine::PrimitiveMesh mesh, Vector3 position,
                                  Vector3 scale, Color color) {
        engine::GameObject& object = engine::GameObject::Create(std::move(name));
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& material = _materials.emplace_back(std::make_unique<engine::Material>());
        material->SetColor(color);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(material.get());
        return renderer;
    }

    // A box around a world point as it shows on the screen, in fractions from the top left.
    static Region AroundWorldPoint(const Vector3& point, float halfSize) {
        // Viewport y grows upwards from the bottom and a region's y grows downwards from the top,
        // hence the flip. A point at viewport y 0.75 with a half size of 0.02 gives top 0.23 and
        // bottom 0.27. The result may reach outside 0 to 1 near an edge; `ShareOf` clips it.
        const Vector3 viewport =
            engine::Camera::main()->WorldToViewportPoint(point, engine::Camera::CurrentScreenSize());
        return {viewport.x - halfSize, 1.0f - viewport.y - halfSize, viewport.x + halfSize,
                1.0f - viewport.y + halfSize};
    }

    static constexpr float TRAIL_X = 2.2f;
    // These pointers do not own anything: the objects belong to the engine's world, so they are
    // valid only while it lives.
    std::vector<engine::MeshRenderer*> cubes;
    engine::RectTransform* label = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* list = nullptr;

private:
    // Held through `unique_ptr` so that a material keeps its address when the vector grows; the
    // renderers point at it.
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

// With the fixed step this is half a second of game time, so the runner covers 12 * 0.5 = 6 units.
// Changing it moves the end of the trail that the checks rely on.
constexpr int FRAMES = 30;

TEST(DesktopWindow, DrawsTheTrackTheCubesTheTrailAndTheLabelWhereTheEnginePlacesThem) {
    // Without a display this process only starts the same test again under a virtual one and
    // passes on its exit code. The rerun finds a display, goes past this block and does the real
    // checks.
    if (!desktop::HasDisplay()) {
        if (!desktop_test::HaveXvfb()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        EXPECT_EQ(desktop_test::RerunCurrentTestUnderXvfb(), 0);
        return;
    }
    engine::TestWorld world;
    WindowScene scene;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bw_desktop_window_test.png";
    // Clears a picture left by an earlier run, so that a run which writes none cannot be judged by
    // the old one.
    std::filesystem::remove(file);
    desktop::RunOptions options;
    options.frames = FRAMES;
    // Game time advances by a set step per frame rather than by the clock, so the trail is as long
    // on a slow machine as on a fast one.
    options.fixedStep = true;
    options.screenshot = file;
    options.backend.assetFolder = std::filesystem::path(BW_SOURCE_DIR) / "assets";
    ASSERT_EQ(desktop::RunWindowed(world.world(), options), 0);

    const engine::Texture2D picture = desktop_test::LoadPng(file);
    // Also catches an unreadable file, for which `LoadPng` returns a picture of width 0.
    ASSERT_EQ(picture.width, engine::Screen::width());
    ASSERT_EQ(picture.height, engine::Screen::height());
    // The point lies on the track to the left of the cubes and away from the trail at x 2.2, so
    // nothing else should cover it.
    EXPECT_GT(
        ShareOf(picture, WindowScene::AroundWorldPoint({-1.8f, 0.0f, 4.0f}, 0.02f), HueNear(TRACK_HUE, 8.0f)),
        0.9f)
        << "the track";
    EXPECT_GT(
        ShareOf(picture, WindowScene::AroundWorldPoint({0.0f, 1.5f, -0.5f}, 0.02f), HueNear(CUBE_HUE, 15.0f)),
        0.9f)
        << "the front of the middle cube";
    EXPECT_LT(
        ShareOf(picture, WindowScene::AroundWorldPoint({0.0f, 4.0f, 0.0f}, 0.02f), HueNear(CUBE_HUE, 15.0f)),
        0.05f)
        << "nothing above the stack";
    // Half a second at 12 units/s: the ribbon runs from z 0 to about z 6.
    EXPECT_GT(ShareOf(picture, WindowScene::AroundWorldPoint({WindowScene::TRAIL_X, 1.0f, 3.0f}, 0.006f),
                      HueNear(TRAIL_HUE, 10.0f)),
              0.9f)
        << "the trail behind the runner";
    EXPECT_LT(ShareOf(picture, WindowScene::AroundWorldPoint({WindowScene::TRAIL_X, 1.0f, -2.0f}, 0.006f),
                      HueNear(TRAIL_HUE, 10.0f)),
              0.05f)
        << "no trail where the runner never was";
    const float labelShare = ShareOf(picture, OnScreen(*scene.label), HueNear(LABEL_HUE, 12.0f));
    EXPECT_GT(labelShare, 0.04f) << "the label's digits";
    EXPECT_LT(labelShare, 0.6f) << "digits, not a filled box";
    EXPECT_GT(ShareOf(picture, OnScreen(*scene.label), HueNear(GEM_HUE, 10.0f)), 0.02f)
        << "the inline gem icon before the digits";
    // The wide tolerance of 30 degrees is there to catch the green even where it would blend with
    // what lies behind it.
    EXPECT_LT(ShareOf(picture, OnScreen(*scene.panel), HueNear(FADED_HUE, 30.0f)), 0.01f)
        << "a canvas group at alpha 0 hides its image";
    const Region list = OnScreen(*scene.list);
    // The strips above and below are as tall as the view, which is just how far the uncut list
    // would reach. The 0.01 gap keeps the view's own edge pixels out of them.
    const float listHeight = list.bottom - list.top;
    EXPECT_GT(ShareOf(picture, list, HueNear(LIST_HUE, 10.0f)), 0.95f) << "the list inside its scroll view";
    EXPECT_LT(ShareOf(picture, {list.left, list.top - listHeight, list.right, list.top - 0.01f},
                      HueNear(LIST_HUE, 10.0f)),
              0.01f)
        << "cut above the view";
    EXPECT_LT(ShareOf(picture, {list.left, list.bottom + 0.01f, list.right, list.bottom + listHeight},
                      HueNear(LIST_HUE, 10.0f)),
              0.01f)
        << "cut below the view";
}

} // namespace
