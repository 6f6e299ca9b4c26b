/*
 * Pins down the conventions of the engine's math types: left-handed rotations in degrees, vector
 * helpers, colours, scalar functions and the seeded random generator. Most checks compare a result
 * with a value worked out by hand, within a tolerance suited to float arithmetic. Conversions that
 * have an inverse are also run there and back. The random generator is shared static state, so its
 * test seeds it before relying on any sequence.
 */
#include "platform/engine/math/math.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/math/random.hpp"
#include "tests/common/expect_near.hpp"

#include <gtest/gtest.h>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

using bwtest::ExpectNear;

TEST(QuaternionTest, EulerFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        // z first, then x, then y: the roll does not move forward; the pitch then the yaw do
        {{90, 90, 45}, Vector3::forward(), Vector3::down()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
    };
    // The last row fixes the order of the turns: the roll first takes right to up, and the yaw
    // then leaves up alone. With the yaw first, right would become back and the roll would leave
    // it there.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360AndRoundTrip) {
    // The pitches stay within 90 degrees of level, 350 being -10. Beyond that the same rotation
    // can also be written with a smaller pitch and other yaw and roll angles, so comparing the
    // three numbers would not work.
    const Vector3 angles[] = {{10, 20, 30}, {350, 270, 5}, {45, 0, 300}, {0, 180, 0}, {80, 10, 200}};
    for (const Vector3& euler : angles) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        ExpectNear(Quaternion::Euler(euler).eulerAngles(), euler, 1e-2f);
    }
    // Negative input comes back as the same turn in the range from 0 to 360: -80 reads as 280 and
    // -10 as 350.
    ExpectNear(Quaternion::Euler(-80, 0, -10).eulerAngles(), {280, 0, 350}, 1e-2f);
    // Gimbal lock: the angles differ but the rotation is the same.
    Quaternion locked = Quaternion::Euler(90, 30, 20);
    // At a pitch of 90 yaw and roll turn about the same line, so many pairs describe one rotation.
    // Hence the angle between the two rotations is measured, not their components.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(locked.eulerAngles()), locked), 0.0f, 0.05f);
}

TEST(QuaternionTest, LookRotationAngleAxisSlerpAndFromTo) {
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::up(), Vector3::up());
    // Looking straight up is the degenerate case, as the view direction is parallel to the usual
    // up vector. Only the direction of forward is checked, since the roll has no natural value
    // there.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)), 0,
                0.05f);
    ExpectNear(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f).eulerAngles(),
               {0, 45, 0}, 1e-2f);
    // A factor of 2 is cut to 1, so the result stops at the end rotation and does not go on to
    // 180.
    ExpectNear(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 2.0f).eulerAngles(),
               {0, 90, 0}, 1e-2f);
    // Opposite vectors leave the axis of the half turn open, so the test only asks where forward
    // ends up.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
               Vector3::back());
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30),
                          Quaternion::Euler(0, 30, 0)),
        0, 0.05f);
}

TEST(VectorTest, HelpersAndArithmeticKeepTheType) {
    Vector3 a(1, 2, 2);
    auto sum = a + Vector3::one(); // still a Vector3
    EXPECT_FLOAT_EQ(sum.magnitude(), std::sqrt(4.0f + 9.0f + 9.0f));
    EXPECT_FLOAT_EQ(a.magnitude(), 3.0f);
    // A vector of length zero has no direction; it must come back as zero and not as the result of
    // a division by zero.
    ExpectNear(Vector3::zero().normalized(), Vector3::zero());
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The remaining distance of 1 is shorter than the step of 3, so the move ends on the target
    // and does not pass it.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    ExpectNear(Vector3::ProjectOnPlane({1, 5, 1}, Vector3::up()), {1, 0, 1});
    engine::Color color;
    EXPECT_TRUE(engine::Color::TryParseHtml("#FF800080", color));
    // The digits are read as red, green, blue, alpha, two each; hex 80 is 128, so both green and
    // alpha are 128/255.
    EXPECT_NEAR(color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(color.a, 128.0f / 255.0f, 1e-6f);
    // The leading # is required, and G in the next text is not a hex digit.
    EXPECT_FALSE(engine::Color::TryParseHtml("FF8000", color));
    EXPECT_FALSE(engine::Color::TryParseHtml("#FF80G0", color));
}

TEST(ColorTest, HsvRoundTripsEverySectorAndAGreyHasNoHue) {
    struct Case {
        engine::Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, and the coloured rows cover all six sectors. For (0.4,
    // 0.6, 0.8) the spread is 0.4, so saturation is 0.4 / 0.8 = 0.5; blue is largest, so the hue
    // is (4 + (0.4 - 0.6) / 0.4) / 6 = 3.5 / 6, which is 210 degrees. Greys and black have no
    // spread and give a hue and saturation of 0.
    for (const Case& c :
         {Case{{1.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 1.0f}, Case{{1.0f, 1.0f, 0.0f}, 1.0f / 6.0f, 1.0f, 1.0f},
          Case{{0.0f, 0.5f, 0.0f}, 2.0f / 6.0f, 1.0f, 0.5f},
          Case{{0.4f, 0.6f, 0.8f}, 210.0f / 360.0f, 0.5f, 0.8f},
          Case{{0.6f, 0.2f, 1.0f}, 270.0f / 360.0f, 0.8f, 1.0f},
          Case{{1.0f, 0.0f, 0.5f}, 330.0f / 360.0f, 1.0f, 1.0f}, Case{{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
          Case{{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::PrintToString(glm::vec4(c.rgb)));
        // Starting at -1, which no expected value equals, makes an output that was left unwritten
        // fail.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        engine::Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        const engine::Color back = engine::Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    }
    // A hue past a full turn (or below zero) wraps.
    const engine::Color wrapped = engine::Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1.0f, 1.0f);
    // One and a third turns is the same hue as one third, pure green; minus one third is two
    // thirds, pure blue.
    EXPECT_NEAR(wrapped.g, 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f).b, 1.0f, 1e-5f);
}

TEST(MathfTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends leave no range to divide by, and the answer is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    // The value runs up to 3 and back down: 4 is one past the top, so it reads 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    // Takes the short way round: 10 - 350 is -340, and a full turn more makes it 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-2), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    float velocity = 0;
    float value = 0;
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed by reference and carries the motion from one step to the next, so
        // it must survive between calls. The 200 steps of 0.02 cover 4 seconds, many times the
        // smoothing time of 0.3, which is why the value has settled by the end.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 0.02f);
        ASSERT_LE(value, 10.0f) << "never overshoots";
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);
}

TEST(RandomTest, SeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
    engine::Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(engine::Random::Range(0, 100));
    }
    engine::Random::Seed(1234);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(engine::Random::Range(0, 100), first[static_cast<std::size_t>(i)]);
    }
    // mt19937 is fully specified, so the first draws of a seed are fixed on every machine.
    engine::Random::Seed(5489);
    EXPECT_EQ(engine::Random::NextUInt(), 3499211612u);

    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // For integers the upper bound is excluded, so the values run from -2 to 2, and both ends
        // must turn up within the 2000 draws. The seed above makes these draws the same on each
        // run. The float version below may return its upper bound.
        int value = engine::Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        sawMin |= value == -2;
        sawMax |= value == 2;
        float f = engine::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(engine::Random::insideUnitSphere().magnitude(), 1.0001f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

} // namespace
