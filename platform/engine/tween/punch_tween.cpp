/*
 * Offsets a vector along `punch` by a sine wave that fades linearly to zero, computed from the
 * captured start and the current position alone.
 */
#include "platform/engine/tween/punch_tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float PunchTween::Swing(double fraction, int vibrato, float elasticity) {
    if (fraction >= 1.0) {
        return 0.0f;
    }
    // With vibrato 10 and elasticity 1, fraction 0.05 gives 1 * 0.95 and fraction 0.15 gives -1 *
    // 0.85.
    const double wave = std::sin(std::numbers::pi * std::max(vibrato, 1) * fraction);
    const double swing = wave < 0.0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
    return static_cast<float>(swing * (1.0 - fraction));
}

void PunchTween::Render(double, double to, int, bool, bool) {
    const double fraction = Fraction(to);
    setter(_start + glm::vec3(punch) * Swing(fraction, vibrato, elasticity));
}

void PunchTween::Clear() {
    TweenCore::Clear();
    getter = nullptr;
    setter = nullptr;
    punch = Vector3::zero();
    vibrato = 10;
    elasticity = 1.0f;
}

} // namespace engine
