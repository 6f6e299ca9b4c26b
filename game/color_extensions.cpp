/*
 * Shades a colour by way of HSV, which leaves the hue alone.
 */
#include "game/color_extensions.hpp"

#include <algorithm>

namespace bw {

engine::Color ColorExtensions::DarkenAndIntensify(const engine::Color& color, float amount) {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    engine::Color::RGBToHSV(color, h, s, v);
    // With amount 0.4, s 0.8 and v 0.6 become 1.0 (clamped from 1.2) and 0.4.
    engine::Color shade = engine::Color::HSVToRGB(h, std::clamp(s + amount, 0.0f, 1.0f),
                                                  std::clamp(v - amount * 0.5f, 0.0f, 1.0f));
    // The conversion back gets no alpha, so it is copied over.
    shade.a = color.a;
    return shade;
}

} // namespace bw
