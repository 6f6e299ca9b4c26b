#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/physics/bounds_tree.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

// Bounds and the moves between world and body space, for the physics world's broad phase.
namespace engine::bounds_math {

// The axis along which `spread` is longest.
inline int SpreadAxis(const Vector3& spread) {
    return spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
}

// Rounding in the conversions between world and body space, kept on the safe side: far more than the few
// float steps a product of two matrices can lose, relative to the size of the numbers, and at least this.
inline constexpr float SLACK = 1e-4f;
inline constexpr float RELATIVE_SLACK = 1e-5f;

inline Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(glm::vec3(a.min), glm::vec3(b.min)), glm::max(glm::vec3(a.max), glm::vec3(b.max))};
}

inline Bounds Grown(const Bounds& bounds, float by) {
    return {bounds.min - Vector3(by), bounds.max + Vector3(by)};
}

// The world-aligned bounds of a box carried by `matrix`.
inline Bounds Carried(const Matrix4x4& matrix, const Bounds& box) {
    const glm::vec3 center = 0.5f * (glm::vec3(box.min) + glm::vec3(box.max));
    const glm::vec3 half = 0.5f * (glm::vec3(box.max) - glm::vec3(box.min));
    const glm::mat3 linear(matrix);
    const glm::vec3 placed = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::vec3 reach =
        glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    const glm::vec3 extent = glm::abs(placed) + reach;
    const float slack = SLACK + RELATIVE_SLACK * std::max({extent.x, extent.y, extent.z});
    return {placed - reach - glm::vec3(slack), placed + reach + glm::vec3(slack)};
}

// How far a body-space ball must grow to hold, carried back from the world, the world-aligned cube that
// holds the ball carried to the world: the square root of three for a turn, times the matrix's most
// stretch over its least.
inline float Inflation(const Matrix4x4& matrix) {
    const glm::mat3 linear(matrix);
    float least = std::numeric_limits<float>::max();
    float most = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(linear[i]);
        least = std::min(least, length);
        most = std::max(most, length);
    }
    return least > 1e-6f ? 1.001f * std::sqrt(3.0f) * most / least : std::numeric_limits<float>::infinity();
}

inline bool Finite(const Bounds& bounds) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(bounds.min[i]) || !std::isfinite(bounds.max[i])) {
            return false;
        }
    }
    return true;
}

inline Vector3 Placed(const Matrix4x4& matrix, const Vector3& point) {
    return Vector3(matrix * glm::vec4(glm::vec3(point), 1.0f));
}

} // namespace engine::bounds_math
