/*
 * Checks camera projection against hand-computed pixels, the choice of the main camera, and the
 * rig in which a CameraBrain drives the main camera from virtual cameras. The rig tests set up
 * shots through CameraRigTest, step the world and read the main camera's transform, since a change
 * to a shot shows there after a step. The target stands at (0, 0, 10), so an offset of (0, 0, -10)
 * puts the camera at the origin and makes blends and shakes easy to read off.
 */
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/camera_brain.hpp"
#include "platform/engine/render/impulse.hpp"
#include "platform/engine/render/virtual_camera.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/expect_near.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// The camera's projections are checked to a thousandth.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    bwtest::ExpectNear(actual, expected, tolerance);
}

struct ProjectionCase {
    Vector3 cameraPosition;
    float cameraYawDeg;
    Vector3 world;
    // x and y are pixels with y growing upwards, so the top edge is 1920; z is the distance along
    // the view direction in world units.
    Vector3 screen; // worked out by hand for a 60-degree camera on a 1080 x 1920 screen
};

class WorldToScreen : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(WorldToScreen, MatchesHandComputedPixels) {
    TestWorld test;
    const ProjectionCase c = GetParam();
    GameObject& object = test.Create("Main");
    object.transform().SetPositionAndRotation(c.cameraPosition, Quaternion::Euler(0, c.cameraYawDeg, 0));
    auto& camera = object.AddComponent<Camera>();
    // The tolerance is widened to 0.05 pixels because the expected values are worked out from
    // rounded figures.
    ExpectNear(camera.WorldToScreenPoint(c.world, {1080, 1920}), c.screen, 0.05f);
}

// tan(30 deg) = 0.57735; the aspect is 1080 / 1920 = 0.5625.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, WorldToScreen,
    ::testing::Values(
        ProjectionCase{{0, 0, 0}, 0, {0, 0, 10}, {540, 960, 10}},
        // Top edge: y = 10 tan 30; right edge: x = 10 tan 30 * aspect.
        ProjectionCase{{0, 0, 0}, 0, {0, 5.7735f, 10}, {540, 1920, 10}},
        ProjectionCase{{0, 0, 0}, 0, {3.24760f, 0, 10}, {1080, 960, 10}},
        // x: (1 / (5 * 0.57735 * 0.5625) + 1) / 2 * 1080; y: (2 / (5 * 0.57735) + 1) / 2 * 1920
        ProjectionCase{{0, 0, 0}, 0, {1, 2, 5}, {872.55f, 1625.1f, 5}},
        // Turned right by 90 degrees, the camera looks along +x; its right is -z.
        ProjectionCase{{0, 1, 0}, 90, {10, 1, -1}, {540 + 0.5f * 1080 / (10 * 0.57735f * 0.5625f), 960, 10}},
        // Behind the camera the projection mirrors, with a negative depth.
        ProjectionCase{{0, 0, 0}, 0, {0, -1, -4}, {540, 960 + 960 * (-1 / (-4 * 0.57735f)), -4}}));

TEST(Camera, ScreenToViewportAndMainCamera) {
    TestWorld test;
    // x and y are divided by the screen size, 270 / 1080 and 480 / 1920, while the depth passes
    // through unchanged.
    ExpectNear(Camera::ScreenToViewportPoint({270, 480, 3}, {1080, 1920}), {0.25f, 0.25f, 3});

    EXPECT_EQ(Camera::main(), nullptr);
    auto& other = test.Add<Camera>("Other");
    GameObject& mainObject = test.Create("Main");
    mainObject.tag = "MainCamera";
    auto& main = mainObject.AddComponent<Camera>();
    // The untagged camera was created first, yet the tagged one is chosen.
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    // The other camera is still enabled here, so an untagged camera does not serve as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        mainObject.tag = "MainCamera";
        mainObject.AddComponent<Camera>();
        // With a linear ease over one second, the blended share equals the elapsed seconds, which
        // lets the tests state positions midway.
        brain.defaultBlendEase = Ease::Linear;
        brain.defaultBlendSec = 1.0f;
        target.transform().SetPosition({0, 0, 10});
    }

    VirtualCamera& Shot(const std::string& name, int priority) {
        auto& shot = test.Add<VirtualCamera>(name);
        shot.priority = priority;
        shot.follow = &target.transform();
        shot.lookAt = &target.transform();
        return shot;
    }

    // Members are initialised in the order they are declared, and each one below needs an earlier
    // one: the objects need the world and the brain needs its object. Keep this order.
    TestWorld test;
    GameObject& mainObject = test.Create("Main Camera");
    CameraBrain& brain = mainObject.AddComponent<CameraBrain>();
    GameObject& target = test.Create("Rider");
};

TEST_F(CameraRigTest, OffsetsPlaceAndAimTheMainCamera) {
    VirtualCamera& shot = Shot("Gameplay", 10);
    shot.followStage.followOffset = {0, 5, -10};
    shot.aimStage.trackedObjectOffset = {0, 1, 0};
    test.Step();
    // The target (0, 0, 10) plus the offset (0, 5, -10) gives (0, 5, 0). The aim point is (0, 1,
    // 10), so the view direction is (0, -4, 10) before normalising.
    ExpectNear(mainObject.transform().position(), {0, 5, 0});
    ExpectNear(mainObject.transform().forward(), Vector3(0, -4, 10).normalized());

    // The offsets that the stack height drives move the camera on the next frame.
    shot.followStage.followOffset = {0, 8, -12};
    shot.aimStage.trackedObjectOffset = {0, 8, 0};
    test.Step();
    ExpectNear(mainObject.transform().position(), {0, 8, -2});
    // Camera and aim point are both at height 8, so the view is level.
    ExpectNear(mainObject.transform().forward(), Vector3::forward());

    // With the target's heading: a target turned right by 90 degrees puts "behind" at -x.
    target.transform().SetEulerAngles({20, 90, 0});
    test.Step();
    // The offset (0, 8, -12) turns with the target's yaw alone. Its 20-degree pitch must not tilt
    // the offset, or the height would no longer be 8.
    ExpectNear(mainObject.transform().position(), {-12, 8, 10});
}

TEST_F(CameraRigTest, HigherPriorityTakesOverWithABlend) {
    VirtualCamera& home = Shot("Home", 10);
    home.followStage = {{0, 0, -10}, BindingMode::WorldSpace};
    test.Step();
    ExpectNear(mainObject.transform().position(), {0, 0, 0});
    EXPECT_EQ(brain.ActiveVirtualCamera(), &home);

    VirtualCamera& play = Shot("Play", 20);
    play.followStage = {{0, 10, -10}, BindingMode::WorldSpace};
    test.frameDeltaSec = 0.25f;
    test.Step(); // the switch: blend starts where the camera was
    EXPECT_EQ(brain.ActiveVirtualCamera(), &play);
    ExpectNear(mainObject.transform().position(), {0, 0, 0});
    // The switching step counts as time zero, so two more frames of 0.25 s reach half of the
    // blend, height 5 of 10. The next two complete it.
    test.Step(2);
    ExpectNear(mainObject.transform().position(), {0, 5, 0});
    test.Step(2);
    ExpectNear(mainObject.transform().position(), {0, 10, 0});
    EXPECT_FALSE(brain.IsBlending());

    play.SetEnabled(false);
    // Going back blends as well: one step for the switch and four of 0.25 s for the full second.
    test.Step(5);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &home);
    ExpectNear(mainObject.transform().position(), {0, 0, 0});

    // Enabled again it is live again; once its object is gone, the home shot is.
    play.SetEnabled(true);
    test.Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &play);
    // The reference play is not used after this call, as its object is gone.
    DestroyImmediate(play.gameObject());
    test.Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &home);
}

TEST_F(CameraRigTest, ImpulseShakesTheCameraAndFadesAway) {
    VirtualCamera& shot = Shot("Gameplay", 10);
    shot.followStage = {{0, 0, -10}, BindingMode::WorldSpace};
    auto& source = test.Add<ImpulseSource>("Shaker");
    source.velocity = {0, -1, 0};
    source.durationSec = 0.5f;
    // This step settles the camera at the origin before the impulse, so any later offset is the
    // shake alone.
    test.Step();
    ExpectNear(mainObject.transform().position(), {0, 0, 0});

    source.GenerateImpulse(0.4f);
    test.Step();
    const float shaken = mainObject.transform().position().y;
    EXPECT_GT(std::fabs(shaken), 0.01f);
    // With a velocity of length 1, the force of 0.4 bounds the shake. The sign is left open, as a
    // shake may swing either way.
    EXPECT_LE(std::fabs(shaken), 0.4f);
    EXPECT_FLOAT_EQ(mainObject.transform().position().x, 0.0f) << "the shake follows the impulse's direction";

    // 0.6 s outlasts the impulse's 0.5 s, so the camera must be back at its resting place.
    test.StepSeconds(0.6);
    ExpectNear(mainObject.transform().position(), {0, 0, 0});
}

} // namespace
