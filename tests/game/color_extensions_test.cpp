/*
 * Checks the colour shift on known inputs: saturation rises by the amount, value falls by half of
 * it, and alpha is kept. The negative case runs the blue one backwards.
 */
#include "game/color_extensions.hpp"

#include <gtest/gtest.h>

namespace {

using bw::ColorExtensions;
using engine::Color;

TEST(ColorExtensionsTest, DarkenAndIntensifyRaisesSaturationLowersValueKeepsHueAndAlpha) {
    struct Case {
        const char* name;
        Color in;
        float amount;
        Color expected;
    };
    // Red with an amount of 4 would reach saturation 5 and value -1; these clamp to 1 and 0, which
    // gives black.
    for (const Case& c : {
             // hsv (210, 0.5, 0.8) -> (210, 0.6, 0.75)
             Case{"blue", Color(0.4f, 0.6f, 0.8f, 0.5f), 0.1f, Color(0.3f, 0.525f, 0.75f, 0.5f)},
             // grey has no hue: more saturation turns it toward red (hue 0)
             Case{"grey", Color(0.5f, 0.5f, 0.5f, 1.0f), 0.2f, Color(0.4f, 0.32f, 0.32f, 1.0f)},
             Case{"saturation and value clamp", Color(1.0f, 0.0f, 0.0f, 1.0f), 4.0f,
                  Color(0.0f, 0.0f, 0.0f, 1.0f)},
             Case{"negative amount washes out", Color(0.3f, 0.525f, 0.75f, 1.0f), -0.1f,
                  Color(0.4f, 0.6f, 0.8f, 1.0f)},
         }) {
        SCOPED_TRACE(c.name);
        const Color out = ColorExtensions::DarkenAndIntensify(c.in, c.amount);
        EXPECT_NEAR(out.r, c.expected.r, 1e-3f);
        EXPECT_NEAR(out.g, c.expected.g, 1e-3f);
        EXPECT_NEAR(out.b, c.expected.b, 1e-3f);
        // Alpha takes no part in the hue conversion, so it is held to a tighter comparison than
        // the colour channels.
        EXPECT_FLOAT_EQ(out.a, c.expected.a);
    }
}

} // namespace
