#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <array>

namespace engine {

// Where content sits inside a rectangle: a label's text, a layout group's children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

constexpr std::array<EnumEntry<TextAnchor>, 9> EnumEntries(TextAnchor) {
    return {{{TextAnchor::UpperLeft, "UpperLeft"},
             {TextAnchor::UpperCenter, "UpperCenter"},
             {TextAnchor::UpperRight, "UpperRight"},
             {TextAnchor::MiddleLeft, "MiddleLeft"},
             {TextAnchor::MiddleCenter, "MiddleCenter"},
             {TextAnchor::MiddleRight, "MiddleRight"},
             {TextAnchor::LowerLeft, "LowerLeft"},
             {TextAnchor::LowerCenter, "LowerCenter"},
             {TextAnchor::LowerRight, "LowerRight"}}};
}

// The anchor as fractions of the free space: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vector2 AlignmentFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace engine
