/*
 * Moves a vector through a list of random offsets drawn once per Capture. Render only interpolates
 * between neighbouring entries, so the same position shows the same point until the next Capture.
 */
#include "platform/engine/tween/shake_tween.hpp"

#include "platform/engine/math/random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int ShakeTween::PointCount() const {
    // Vibrato 10 over 0.5 s gives 5, stored as 6 offsets with both zero ends. The minimum of 2
    // leaves at least one random point between them.
    return std::max(2, static_cast<int>(std::lround(vibrato * durationSec)));
}

void ShakeTween::Reserve() {
    _offsets.reserve(PointCount() + 1);
}

void ShakeTween::Capture(bool) {
    _start = getter();
    const int points = PointCount();
    _offsets.assign(1, Vector3::zero());
    Vector3 direction = Random::onUnitSphere();
    for (int i = 1; i < points; ++i) {
        const float strayDeg = Random::Range(-randomnessDeg, randomnessDeg);
        // Negating sends the point across the start; the turn about a random axis then strays from
        // that line.
        direction = Quaternion::AngleAxis(strayDeg, Random::onUnitSphere()) * -glm::vec3(direction);
        // With 5 points the factors are 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? static_cast<float>(points - i) / points : 1.0f;
        Vector3 offset = glm::vec3(direction) * glm::vec3(strength) * fade;
        if (snapping) {
            offset = glm::round(glm::vec3(offset));
        }
        _offsets.push_back(offset);
    }
    _offsets.push_back(Vector3::zero());
}

void ShakeTween::Render(double, double to, int, bool, bool) {
    // An ease may overshoot the loop, and a fraction outside 0..1 would index outside the list.
    const double fraction = std::clamp(Fraction(to), 0.0, 1.0);
    const double along = fraction * static_cast<double>(_offsets.size() - 1);
    // At fraction 1 with 6 offsets, `along` is 5 but the index stays 4 with mix 1, so index + 1
    // remains valid.
    const std::size_t index = std::min(static_cast<std::size_t>(along), _offsets.size() - 2);
    const auto mix = static_cast<float>(along - static_cast<double>(index));
    Vector3 position = _start + Vector3::LerpUnclamped(_offsets[index], _offsets[index + 1], mix);
    if (snapping) {
        position = glm::round(glm::vec3(position));
    }
    setter(position);
}

void ShakeTween::Clear() {
    TweenCore::Clear();
    getter = nullptr;
    setter = nullptr;
    strength = Vector3::zero();
    vibrato = 10;
    randomnessDeg = 90.0f;
    snapping = false;
    fadeOut = true;
    _offsets.clear();
}

} // namespace engine
