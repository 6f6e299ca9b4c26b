#include "platform/desktop/view_projection.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// The picture must put things where the engine's own projection (touch picking, UI anchoring) does.
TEST(ViewProjection, LandsPointsWhereTheCameraProjectsThem) {
    engine::TestWorld world;
    auto& camera = world.Add<engine::Camera>("Camera");
    camera.fieldOfView = 50.0f;
    camera.transform().SetPosition({3.0f, 7.0f, -9.0f});
    camera.transform().LookAt({0.0f, 1.0f, 12.0f});
    const engine::Vector2 screen(1280.0f, 720.0f);
    const desktop::ViewProjection view = desktop::ViewProjection::Of(camera, screen.x / screen.y);

    for (const Vector3 point : {Vector3(0.0f, 1.0f, 12.0f), Vector3(-4.0f, 0.0f, 5.0f),
                                Vector3(6.0f, 3.0f, 30.0f), Vector3(1.0f, 9.0f, 2.0f)}) {
        const glm::vec4 clip = view.Combined() * glm::vec4(glm::vec3(point), 1.0f);
        ASSERT_GT(clip.w, 0.0f);
        const Vector3 expected = camera.WorldToViewportPoint(point, screen);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, expected.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, expected.y, 1e-4f);
        EXPECT_NEAR(clip.w, expected.z, 1e-3f) << "depth is the distance along the view";
    }
    const glm::vec4 behind = view.Combined() * glm::vec4(3.0f, 7.0f, -20.0f, 1.0f);
    EXPECT_LT(behind.w, 0.0f) << "what is behind the camera is clipped";
}

} // namespace

namespace {

TEST(ViewProjection, SeesTheSpheresInsideOrCrossingTheFrustumOnly) {
    engine::TestWorld world;
    auto& camera = world.Add<engine::Camera>("Camera");
    camera.farClipPlane = 100.0f; // at the origin looking along +z, 60 degrees high
    const desktop::ViewProjection view = desktop::ViewProjection::Of(camera, 16.0f / 9.0f);
    struct Case {
        Vector3 center;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 0.5f, true},   // straight ahead
        {{0.0f, 0.0f, -10.0f}, 0.5f, false}, // behind
        {{0.0f, 0.0f, -10.0f}, 11.0f, true}, // behind, but reaching round the camera
        {{0.0f, 0.0f, 150.0f}, 1.0f, false}, // past the far plane
        {{0.0f, 0.0f, 100.5f}, 1.0f, true},  // crossing it
        {{30.0f, 0.0f, 10.0f}, 1.0f, false}, // far to the right
        {{0.0f, 8.0f, 10.0f}, 1.0f, false},  // above the top (tan 30 x 10 = 5.8)
        {{0.0f, 6.5f, 10.0f}, 1.0f, true},   // its lower part shows at the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.SeesSphere(c.center, c.radius), c.seen)
            << c.center.x << ", " << c.center.y << ", " << c.center.z << " r " << c.radius;
    }
}

} // namespace
