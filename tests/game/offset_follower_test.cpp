/*
 * Checks one eased frame of a follower whose height is frozen, comparing it with a value worked
 * out from the engine's fixed step.
 */
#include "game/offset_follower.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OffsetFollowerLerpTest, PerFrameEasingOfAFrozenAxisStepsByTheFixedStepWhateverTheFrameTime) {
    engine::TestWorld test;
    test.frameDeltaSec = 0.1f;
    engine::GameObject& target = test.Create("Target");
    auto& follower = test.Add<bw::OffsetFollower>("Follower");
    follower.transform().SetPosition({0, 2, 0});
    follower.toFollow = &target.transform();
    follower.freezePosY = true;
    follower.lerp = true;
    follower.deltaTimeLerp = 10.0f;
    // The target still stands at height 0 during this step, which gives the offset of 2 expected
    // below.
    test.Step();
    ASSERT_TRUE(follower.isFollowing);

    target.transform().SetPosition({0, 5, 0});
    test.Step();
    // The wanted height is 5 + 2; the frozen axis eases from there toward its own 2 by the fixed step.
    const float k = engine::Time::fixedDeltaTime() * follower.deltaTimeLerp;
    ASSERT_LT(k, 1.0f) << "the frame time would give a whole step here, the fixed step a part of one";
    // With a fixed step of 0.02 s, for example, k would be 0.2 and the height 7 - 5 x 0.2 = 6.
    EXPECT_FLOAT_EQ(follower.transform().position().y, 7.0f + (2.0f - 7.0f) * k);
}

} // namespace
