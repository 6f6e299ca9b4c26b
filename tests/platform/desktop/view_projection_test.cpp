#include "platform/desktop/view_projection.hpp"
#include "platform/engine/game_object.hpp"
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
