#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/run_windowed.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using desktop_test::HueNear;
using desktop_test::Region;
using desktop_test::Rgb;
using desktop_test::ShareOf;
using engine::Color;
using engine::Vector3;

constexpr float FACE_HUE = 0.0f;   // red
constexpr float EDGE_HUE = 240.0f; // blue

// A box two units wide standing on a grey ground, its face red and its rims blue, in front of the camera.
class LitScene {
public:
    LitScene() {
        engine::GameObject& camera = engine::GameObject::Create("Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition({0.0f, 3.0f, -8.0f});
        camera.transform().LookAt({0.0f, 1.0f, 0.0f});
        Add("Ground", engine::PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 3.0f},
            {Color(0.7f, 0.7f, 0.7f)});
        Add("Box", engine::PrimitiveMesh::Cube, {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f},
            {Color(0.9f, 0.1f, 0.1f), Color(0.1f, 0.1f, 0.9f)});
    }

    // A box around a world point as it shows on the screen, in fractions from the top left.
    static Region Around(const Vector3& point, float half = 0.004f) {
        const Vector3 viewport =
            engine::Camera::main()->WorldToViewportPoint(point, engine::Camera::CurrentScreenSize());
        return {viewport.x - half, 1.0f - viewport.y - half, viewport.x + half, 1.0f - viewport.y + half};
    }

private:
    void Add(std::string name, engine::PrimitiveMesh mesh, Vector3 position, Vector3 scale,
             const std::vector<Color>& colors) {
        engine::GameObject& object = engine::GameObject::Create(std::move(name));
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        std::vector<engine::Ref<engine::Material>> materials;
        for (const Color& color : colors) {
            auto& material = _materials.emplace_back(std::make_unique<engine::Material>());
            material->SetColor(color);
            materials.emplace_back(material.get());
        }
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterials(std::move(materials));
    }

    std::vector<std::unique_ptr<engine::Material>> _materials;
};

// The mean brightness of a region's pixels.
float Brightness(const engine::Texture2D& picture, const Region& region) {
    float sum = 0.0f;
    for (int level = 0; level < 256; level += 8) {
        // The share of pixels at least this bright, summed over the levels, is the mean brightness.
        sum += ShareOf(picture, region, [level](Rgb c) { return std::max({c.r, c.g, c.b}) >= level; });
    }
    return sum * 8.0f / 255.0f;
}

TEST(SceneLightWindow, ATwoMaterialCubeDrawsItsRimsInTheSecondAndTheSunCastsItsShadow) {
    BW_TEST_NEEDS_DISPLAY();
    engine::TestWorld world;
    LitScene scene;
    desktop::RunOptions options;
    options.frames = 3;
    const engine::Texture2D picture = desktop_test::CaptureWindow(world.world(), options, "scene_light.png");
    ASSERT_FALSE(picture.pixels.empty());

    // The front face, at z = -1, spans x and y from -1 to 1 around its centre (0, 1); its rims are a few
    // pixels wide here, so they are sampled in smaller boxes.
    constexpr float RIM_BOX = 0.0015f;
    EXPECT_GT(ShareOf(picture, LitScene::Around({0.0f, 1.0f, -1.0f}), HueNear(FACE_HUE, 10.0f)), 0.9f)
        << "the face";
    EXPECT_GT(ShareOf(picture, LitScene::Around({-0.97f, 1.0f, -1.0f}, RIM_BOX), HueNear(EDGE_HUE, 10.0f)),
              0.9f)
        << "the left rim";
    EXPECT_GT(ShareOf(picture, LitScene::Around({0.0f, 1.97f, -1.0f}, RIM_BOX), HueNear(EDGE_HUE, 10.0f)),
              0.9f)
        << "the top rim";
    EXPECT_LT(ShareOf(picture, LitScene::Around({-0.8f, 1.0f, -1.0f}), HueNear(EDGE_HUE, 10.0f)), 0.05f)
        << "a thin rim, not a wide band";

    // The sun shines from the left and from behind the camera: the box's shadow falls to its right.
    const float shaded = Brightness(picture, LitScene::Around({1.5f, 0.0f, 0.3f}));
    const float lit = Brightness(picture, LitScene::Around({-2.5f, 0.0f, 0.3f}));
    EXPECT_GT(lit, 0.3f);
    EXPECT_LT(shaded, lit * 0.8f) << "the ground in the box's shadow is darker than the ground in the sun";
}

} // namespace
