/*
 * Checks the tween shortcuts for transforms, colours and delayed calls when a headless world's
 * frame loop drives them. Tests start tweens, advance whole frames, and compare the transform or
 * colour with values worked out from the elapsed time. At 0.125 s a frame, four frames are half of
 * a one-second tween and eight are all of it. Several tests stop one frame early to check the
 * motion, then step once more to check the end.
 */
#include "platform/engine/time/time.hpp"
#include "platform/engine/tween/tween_service.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/expect_near.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Transform tweens stepped by the headless world's frame loop, 0.125 s a frame.
class TransformTweenTest : public testing::Test {
protected:
    // An eighth of a second is exact in binary, so eight frames add up to exactly 1 s.
    TransformTweenTest() { world.frameDeltaSec = 0.125f; }
    // The time scale is global and one test sets it to 0, which would freeze game time in later
    // tests.
    ~TransformTweenTest() override { Time::SetTimeScale(1.0f); }

    TestWorld world;
    // Must stay below world, which creates the object.
    Transform& transform = world.Create("moved").transform();
};

using bwtest::ExpectNear;

TEST_F(TransformTweenTest, MoveScaleAndRotateReachTheirValuesOnTime) {
    Transform& parent = world.Create("parent").transform();
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    transform.SetParent(&parent, false);
    // The target is in world space. Halfway from 10 to 14 is 12, which is 2 relative to the parent
    // at 10.
    DOMove(transform, {14.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    DOScale(transform, 3.0f, 1.0f).SetEase(Ease::Linear);
    DORotate(transform, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    world.Step(4);
    ExpectNear(transform.position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(transform.localPosition(), {2.0f, 0.0f, 0.0f});
    ExpectNear(transform.localScale(), {2.0f, 2.0f, 2.0f});
    EXPECT_NEAR(Quaternion::Angle(transform.rotation(), Quaternion::identity()), 45.0f, 1e-2f);
    world.Step(4);
    ExpectNear(transform.eulerAngles(), {0.0f, 90.0f, 0.0f}, 1e-2f);
}

TEST_F(TransformTweenTest, LocalMoveFromHandsOverTheStartAtOnce) {
    transform.SetLocalPosition({1.0f, 1.0f, 1.0f});
    // From() swaps the ends: the given point becomes the start and the current position the goal.
    // The start shows before a frame has run.
    DOLocalMove(transform, {5.0f, 1.0f, 1.0f}, 1.0f).SetEase(Ease::Linear).From();
    ExpectNear(transform.localPosition(), {5.0f, 1.0f, 1.0f});
    world.Step(8);
    ExpectNear(transform.localPosition(), {1.0f, 1.0f, 1.0f});
}

TEST_F(TransformTweenTest, PunchesSwingWithinTheirStrengthAndSettleAtTheStart) {
    transform.SetLocalScale(Vector3::one());
    // The last argument is the elasticity; at 0 the scale stays between 1 and 1.2 instead of also
    // swinging below 1.
    DOPunchScale(transform, {0.2f, 0.2f, 0.2f}, 1.0f, 6, 0.0f).SetEase(Ease::Linear);
    DOPunchRotation(transform, {0.0f, 0.0f, 45.0f}, 1.0f, 6, 0.6f).SetEase(Ease::OutQuad);
    float largest = 0.0f;
    for (int frame = 0; frame < 7; ++frame) {
        world.Step();
        const float x = transform.localScale().x;
        EXPECT_GE(x, 1.0f - 1e-5f) << "no elasticity: never swings below the start";
        EXPECT_LE(x, 1.2f + 1e-5f);
        largest = std::max(largest, x);
    }
    // Without this, a tween that never moved would pass the range checks above.
    EXPECT_GT(largest, 1.05f);
    world.Step();
    ExpectNear(transform.localScale(), Vector3::one(), 1e-6f);
    EXPECT_NEAR(Quaternion::Angle(transform.localRotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

TEST_F(TransformTweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    transform.SetPosition({3.0f, 4.0f, 5.0f});
    DOShakePosition(transform, 1.0f, 10.0f, 20, 90.0f, false, true);
    bool moved = false;
    for (int frame = 0; frame < 7; ++frame) {
        world.Step();
        const Vector3 offset = glm::vec3(transform.position()) - glm::vec3(3.0f, 4.0f, 5.0f);
        // The strength limits each axis on its own, so the length of the offset may be greater
        // than 10.
        EXPECT_LE(std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)}), 10.0f + 1e-4f);
        moved = moved || offset.magnitude() > 0.5f;
    }
    EXPECT_TRUE(moved);
    world.Step();
    ExpectNear(transform.position(), {3.0f, 4.0f, 5.0f});
}

TEST_F(TransformTweenTest, PathRunsAtAnEvenSpeedThroughItsWaypoints) {
    // The path starts at the transform's current position, so the whole route is 0 to 2 to 8.
    const std::vector<Vector3> straight{{2.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}};
    DOPath(transform, straight, 1.0f, 20).SetEase(Ease::Linear);
    world.Step(4);
    EXPECT_NEAR(transform.position().x, 4.0f,
                0.05f); // half of the 8 units, although the middle point is at 2
    world.Step(4);
    ExpectNear(transform.position(), {8.0f, 0.0f, 0.0f});

    const std::vector<Vector3> bend{{0.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}};
    // Must come before DOPath, since the previous path left the transform at x = 8.
    transform.SetPosition(Vector3::zero());
    DOPath(transform, bend, 1.0f, 5).SetEase(Ease::Linear);
    // The route is about 10 units long, so a 0.125 s frame would cover more than one unit and
    // could jump past the corner. At 1/64 s a frame covers about 0.16.
    world.frameDeltaSec = 1.0f / 64.0f;
    float closest = 100.0f;
    for (int frame = 0; frame < 64; ++frame) {
        world.Step();
        closest = std::min(closest, Vector3::Distance(transform.position(), bend[0]));
    }
    EXPECT_LT(closest, 0.2f);
    ExpectNear(transform.position(), bend[1]);
}

TEST_F(TransformTweenTest, DestroyingTheTargetKillsItsTweensSilently) {
    bool completed = false;
    DOMove(transform, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] { completed = true; });
    Sequence s = DOTween::Sequence();
    s.Append(DOScale(transform, 2.0f, 1.0f));
    world.Step();
    Destroy(transform.gameObject());
    // Brings the total to 0.625 s, past the 0.5 s move, so its callback would have run if the
    // tween were still alive.
    world.Step(4);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenService::Default().ActiveCount(), 1); // the sequence lives on, skipping its dead step
    // Nine frames make 1.125 s, so the one-second sequence has ended and removed itself.
    world.Step(4);
    EXPECT_EQ(TweenService::Default().ActiveCount(), 0);
}

TEST_F(TransformTweenTest, DOKillStopsTheTweensOfATransform) {
    DOLocalMove(transform, {8.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    DOScale(transform, 2.0f, 1.0f);
    world.Step(2);
    // Returns the number of tweens stopped. The move had run 0.25 s of 1 s, so it stays at 2 of 8.
    EXPECT_EQ(DOKill(transform), 2);
    world.Step(2);
    ExpectNear(transform.localPosition(), {2.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweenTest, RealTimeTweensAndDelayedCallsRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    bool called = false;
    // Delayed calls use real time unless told otherwise, so this one needs no SetUpdate.
    DOVirtual::DelayedCall(0.1f, [&] { called = true; });
    DOLocalMove(transform, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Transform& paused = world.Create("paused").transform();
    DOLocalMove(paused, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    world.StepRealSeconds(0.5);
    EXPECT_TRUE(called);
    EXPECT_NEAR(transform.localPosition().x, 0.5f, 1e-4f);
    // Compared exactly, because a tween on stopped game time must not move at all.
    EXPECT_EQ(paused.localPosition().x, 0.0f);
}

TEST_F(TransformTweenTest, FadeChangesOnlyTheAlphaOfAColour) {
    Color color(0.2f, 0.4f, 0.6f, 1.0f);
    DOFade([&] { return color; }, [&](const Color& c) { color = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Waits until the fade is over and reads its start colour only then. Had it read the colour on
    // creation, alpha would stay at 1 instead of being 0.5 at the end.
    DOColor([&] { return color; }, [&](const Color& c) { color = c; }, Color(1.0f, 0.4f, 0.6f, 1.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(1.0f);
    world.Step(4);
    EXPECT_NEAR(color.r, 0.2f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f);
    // At 1.5 s the colour tween is half done: red is 0.2 + 0.8 * 0.5 = 0.6.
    world.Step(8);
    EXPECT_NEAR(color.r, 0.6f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f); // the colour tween started from alpha 0 towards 1
}

} // namespace
} // namespace engine
