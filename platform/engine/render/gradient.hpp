#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f; // 0..1
    static constexpr auto Settings =
        MakeSettings(Setting("color", &GradientColorKey::color), Setting("time", &GradientColorKey::time));
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    static constexpr auto Settings =
        MakeSettings(Setting("alpha", &GradientAlphaKey::alpha), Setting("time", &GradientAlphaKey::time));
};

// Colour along 0..1 from colour keys and alpha keys (each sorted by time), blended linearly between keys.
struct Gradient {
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    Color Evaluate(float time) const;
    // A two-key gradient from `start` to `end`.
    static Gradient Between(const Color& start, const Color& end);

    friend bool operator==(const Gradient& a, const Gradient& b);

    static constexpr auto Settings =
        MakeSettings(Setting("colorKeys", &Gradient::colorKeys), Setting("alphaKeys", &Gradient::alphaKeys));
};

} // namespace engine
