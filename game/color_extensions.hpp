#pragma once

#include "platform/engine/math/math.hpp"

namespace bw {

struct ColorExtensions {
    // A deeper, darker shade of `color` (the sides and edges of a palette colour): saturation up by
    // `amount`, value down by half of it, alpha kept.
    static engine::Color DarkenAndIntensify(const engine::Color& color, float amount);
};

} // namespace bw
