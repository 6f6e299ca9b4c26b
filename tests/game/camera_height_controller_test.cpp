/*
 * Checks that the camera's follow and aim offsets ease between their minimum and maximum as the
 * cube stack grows. Every case gets a fresh world, compares the first frame with one partial
 * easing step, then runs 300 more frames and compares the settled offsets.
 */
#include "game/breeze_way_shared.hpp"
#include "game/camera_height_controller.hpp"
#include "platform/engine/render/virtual_camera.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace {

using bw::BreezeWayShared;

TEST(CameraHeightControllerTest, OffsetsEaseTowardTheStackHeightShare) {
    struct Case {
        int maxCubes;
        int cubes;
        float share;
    };
    // The shares fit (cubes - 1) / (max - 1), held between 0 and 1: 6 of 11 gives 5 / 10 = 0.5,
    // and 30 of 11 stops at 1. A maximum of 1 would make the divisor zero, and the expected share
    // there is 0.
    for (const Case c : {Case{11, 6, 0.5f}, Case{11, 1, 0.0f}, Case{11, 30, 1.0f}, Case{1, 8, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.maxCubes << " max, " << c.cubes << " cubes");
        engine::TestWorld test;
        BreezeWayShared::Reset();
        engine::GameObject& rig = test.Create("Gameplay Camera");
        auto& camera = rig.AddComponent<engine::VirtualCamera>();
        camera.followStage.followOffset = {0, 2, -6};
        camera.aimStage.trackedObjectOffset = {0, 1, 0};
        auto& height = rig.AddComponent<bw::CameraHeightController>();
        height.maxCubes = c.maxCubes;
        height.followOffsetMin = {0, 2, -6};
        height.followOffsetMax = {0, 12, -16};
        height.aimMin = {0, 1, 0};
        height.aimMax = {0, 5, 4};
        BreezeWayShared::NbCubes = c.cubes;

        test.Step();
        // One frame moves 4 × frame time of the way.
        const float k = 4.0f * engine::TestWorld::DEFAULT_FRAME_SEC;
        EXPECT_NEAR(camera.followStage.followOffset.y, 2.0f + 10.0f * c.share * k, 1e-4f);

        // Each frame covers a part of the remaining gap, so the offsets approach their goal
        // gradually and are compared with a tolerance. For a share of 0.5 the follow height
        // settles at 2 + 5 = 7.
        test.Step(300);
        EXPECT_NEAR(camera.followStage.followOffset.y, 2.0f + 10.0f * c.share, 1e-3f);
        EXPECT_NEAR(camera.followStage.followOffset.z, -6.0f - 10.0f * c.share, 1e-3f);
        EXPECT_NEAR(camera.aimStage.trackedObjectOffset.y, 1.0f + 4.0f * c.share, 1e-3f);
        EXPECT_NEAR(camera.aimStage.trackedObjectOffset.z, 4.0f * c.share, 1e-3f);
    }
}

} // namespace
