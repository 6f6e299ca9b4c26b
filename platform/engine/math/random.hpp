#pragma once

#include "platform/engine/math/math.hpp"

#include <cstdint>

namespace engine {

// The only random source of the code base: a 32-bit Mersenne Twister with its own mappings to ranges, so
// a seed gives the same sequence on every machine and build.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static std::uint32_t NextUInt();
};

} // namespace engine
