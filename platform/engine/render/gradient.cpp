/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately, then joining the two
 * results into one colour. The key lists may differ in length and times, so both go through the
 * same template with a different reader.
 */
#include "platform/engine/render/gradient.hpp"

#include <algorithm>

namespace engine {
namespace {

// The value of the keys at `time`, `read` taking a key's value: flat before the first and after the last.
template <class Key, class Read>
auto Sample(const std::vector<Key>& keys, float time, Read read) {
    // front() needs at least one key, so callers handle an empty list themselves.
    if (time <= keys.front().time) {
        return read(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25, a quarter of the way to the later
            // key.
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return read(keys[i - 1]) + (read(keys[i]) - read(keys[i - 1])) * t;
        }
    }
    return read(keys.back());
}

} // namespace

Color Gradient::Evaluate(float time) const {
    // Without colour keys the result is white, without alpha keys opaque. A colour key's own alpha
    // is ignored.
    const glm::vec3 rgb =
        colorKeys.empty() ? glm::vec3(1.0f) : Sample(colorKeys, time, [](const GradientColorKey& key) {
            return glm::vec3(key.color.r, key.color.g, key.color.b);
        });
    const float alpha = alphaKeys.empty()
                            ? 1.0f
                            : Sample(alphaKeys, time, [](const GradientAlphaKey& key) { return key.alpha; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

Gradient Gradient::Between(const Color& start, const Color& end) {
    Gradient gradient;
    gradient.colorKeys = {{start, 0.0f}, {end, 1.0f}};
    // Alpha needs its own keys because Evaluate() reads it from nowhere else.
    gradient.alphaKeys = {{start.a, 0.0f}, {end.a, 1.0f}};
    return gradient;
}

bool operator==(const Gradient& a, const Gradient& b) {
    auto sameColor = [](const GradientColorKey& x, const GradientColorKey& y) {
        return x.color == y.color && x.time == y.time;
    };
    auto sameAlpha = [](const GradientAlphaKey& x, const GradientAlphaKey& y) {
        return x.alpha == y.alpha && x.time == y.time;
    };
    // Compares lengths and keys in order, so gradients that look alike but are keyed differently
    // are unequal.
    return std::equal(a.colorKeys.begin(), a.colorKeys.end(), b.colorKeys.begin(), b.colorKeys.end(),
                      sameColor) &&
           std::equal(a.alphaKeys.begin(), a.alphaKeys.end(), b.alphaKeys.begin(), b.alphaKeys.end(),
                      sameAlpha);
}

} // namespace engine
