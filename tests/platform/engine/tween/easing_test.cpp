/*
 * Checks the easing curves against a table of expected values, one row per curve. The same three
 * parameterized tests run for each row: values at the quarter points, end points with clamping,
 * and the round trip between enum and name. A new curve is covered by adding its row to the table.
 * A separate test covers names that must not parse.
 */
#include "platform/engine/tween/easing.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    // Results at t = 0.25, 0.5 and 0.75, in that order. An Out curve mirrors its In curve, which
    // helps when checking a row: InBounce at 0.25 is 0.027344, and OutBounce at 0.75 is 1 -
    // 0.027344 = 0.972656.
    std::array<float, 3> atQuarterHalfThreeQuarters;
};

// Expected values worked out from the classic closed forms of each curve.
constexpr EaseCase CASES[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
    {Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
    {Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},
    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
    {Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},
    {Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
};

class EasingCurve : public testing::TestWithParam<EaseCase> {};

TEST_P(EasingCurve, MatchesTheClosedFormAtQuarterPoints) {
    const EaseCase& c = GetParam();
    // The table is rounded to six decimals, so the tolerance leaves room for that and for float
    // error.
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarterHalfThreeQuarters[0], 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atQuarterHalfThreeQuarters[1], 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.atQuarterHalfThreeQuarters[2], 1e-5f);
}

TEST_P(EasingCurve, StartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    const Ease ease = GetParam().ease;
    // The end points need care in the exponential curves: 2^(10(t - 1)) gives about 0.00098 at t =
    // 0, which this tolerance rejects.
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    // Only the input is clamped. Results may leave 0 to 1 inside the range, as OutBack does with
    // 1.087697 at the half.
    EXPECT_NEAR(Evaluate(ease, -3.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 7.0f), 1.0f, 1e-6f);
}

TEST_P(EasingCurve, NameRoundTrips) {
    const Ease ease = GetParam().ease;
    // A name that fails to parse gives an empty optional, which never equals a curve.
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurve, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<EaseCase>& info) {
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits or underscores, so the curve names must be too.
                             return std::string(EaseName(info.param.ease));
                         });

TEST(EaseNames, UnknownNameIsRejected) {
    // Starts like OutBack, so a parser that matched only the beginning of a name would fail here.
    EXPECT_EQ(ParseEase("OutBackwards"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

} // namespace
} // namespace engine
