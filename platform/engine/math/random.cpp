#include "platform/engine/math/random.hpp"

#include "platform/engine/math/mathf.hpp"

#include <cmath>
#include <random>

namespace engine {
namespace {

// std::mt19937's output is fixed by the standard; the distributions are not, hence the mappings below.
std::mt19937& Engine() {
    static std::mt19937 engine(0x5eed);
    return engine;
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

std::uint32_t Random::NextUInt() {
    return static_cast<std::uint32_t>(Engine()());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    return glm::vec3(onUnitSphere()) * std::cbrt(value());
}

} // namespace engine
