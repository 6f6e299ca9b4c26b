#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/run_windowed.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using desktop_test::Region;
using desktop_test::Rgb;
using desktop_test::ShareOf;
using engine::Color;

// The top of a camera looking up shows the sky's top colour; its bottom, looking down past the horizon,
// the fog.
const Region TOP{0.1f, 0.0f, 0.9f, 0.15f};
const Region BOTTOM{0.1f, 0.9f, 0.9f, 1.0f};

// The picture of one frame under a camera pitched 20 degrees up, with `sky` as the scene's sky.
engine::Texture2D DrawSky(engine::Material& sky, const std::string& name) {
    engine::TestWorld world;
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.transform().SetEulerAngles({-20.0f, 0.0f, 0.0f});
    engine::RenderSettings::SetSkybox(&sky);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(Color(0.2f, 0.9f, 0.2f));
    desktop::RunOptions options;
    options.frames = 2;
    engine::Texture2D picture =
        desktop_test::CaptureWindow(world.world(), options, "sky_tone_" + name + ".png");
    EXPECT_FALSE(picture.pixels.empty());
    engine::RenderSettings::Reset();
    return picture;
}

std::function<bool(Rgb)> Near(Rgb expected) {
    return [expected](Rgb c) {
        return std::abs(c.r - expected.r) <= 12 && std::abs(c.g - expected.g) <= 12 &&
               std::abs(c.b - expected.b) <= 12;
    };
}

TEST(SkyTone, TheSkysHueExposureAndContrastToneItsColoursAndTheFogMeetsItAtTheHorizon) {
    if (!desktop::HasDisplay()) {
        if (!desktop_test::HaveXvfb()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        EXPECT_EQ(desktop_test::RerunCurrentTestUnderXvfb(), 0);
        return;
    }
    struct Case {
        const char* name;
        float hue, exposure, contrast;
        Rgb top;
    };
    // The top colour is (0.2, 0.2, 0.8): a third of a turn makes it red, exposure 0.5 halves it and
    // contrast 2 doubles its distance from mid grey.
    for (const Case& c :
         {Case{"plain", 0.0f, 1.0f, 1.0f, {51, 51, 204}}, Case{"hue", 120.0f, 1.0f, 1.0f, {204, 51, 51}},
          Case{"exposure", 0.0f, 0.5f, 1.0f, {26, 26, 102}},
          Case{"contrast", 0.0f, 1.0f, 2.0f, {0, 0, 255}}}) {
        SCOPED_TRACE(c.name);
        engine::Material sky;
        sky.SetColor("_TopColor", Color(0.2f, 0.2f, 0.8f));
        sky.SetFloat("_Hue", c.hue);
        sky.SetFloat("_Exposure", c.exposure);
        sky.SetFloat("_Contrast", c.contrast);
        const engine::Texture2D picture = DrawSky(sky, c.name);
        EXPECT_GT(ShareOf(picture, TOP, Near(c.top)), 0.9f) << "the toned top colour";
        EXPECT_GT(ShareOf(picture, BOTTOM, Near({51, 230, 51})), 0.9f) << "the untoned fog below";
    }
}

} // namespace
