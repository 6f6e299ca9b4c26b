#pragma once

#include "platform/engine/core/transform.hpp"
#include "platform/engine/math/math.hpp"

namespace bw {

struct TransformExtensions {
    // Position zero and rotation identity (local or world), local scale one.
    static void Reset(engine::Transform& t, bool local);
    // Destroys every child's game object, last child first.
    static void DestroyAllChildren(engine::Transform& transform);
    static void SetPositionY(engine::Transform& transform, float value, bool local);
    static void SetLocalScaleY(engine::Transform& transform, float value);
};

struct QuaternionExtensions {
    // Identity for a (near) zero direction, else the rotation looking along `to` with world up.
    static engine::Quaternion LookRotation(const engine::Vector3& to);
};

struct Vector3Utils {
    // normalize(up) x normalize(v): the right direction of forward v in left-handed axes.
    static engine::Vector3 Right(const engine::Vector3& v, const engine::Vector3& up);
};

} // namespace bw
