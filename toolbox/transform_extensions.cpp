/*
 * Small helpers for transforms and directions. The setters that change one axis read the whole
 * vector, replace y and write it back, so x and z keep their values. The direction helpers give
 * defined results for vectors too short to normalize.
 */
#include "toolbox/transform_extensions.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"

namespace bw {

void TransformExtensions::Reset(engine::Transform& t, bool local) {
    if (local) {
        t.SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    } else {
        t.SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    }
    // Scale is set locally in both modes, so with `local` false a scaled parent still affects the
    // world size.
    t.SetLocalScale(engine::Vector3::one());
}

void TransformExtensions::DestroyAllChildren(engine::Transform& transform) {
    // Counting down keeps the lower indices valid even if a destroyed child leaves the list at
    // once. Three children go in the order 2, 1, 0.
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        engine::Destroy(transform.GetChild(i)->gameObject());
    }
}

void TransformExtensions::SetPositionY(engine::Transform& transform, float value, bool local) {
    engine::Vector3 position = local ? transform.localPosition() : transform.position();
    position.y = value;
    if (local) {
        transform.SetLocalPosition(position);
    } else {
        transform.SetPosition(position);
    }
}

void TransformExtensions::SetLocalScaleY(engine::Transform& transform, float value) {
    engine::Vector3 scale = transform.localScale();
    scale.y = value;
    transform.SetLocalScale(scale);
}

engine::Quaternion QuaternionExtensions::LookRotation(const engine::Vector3& to) {
    // The squared length is compared, so 1e-10 means a length of 1e-5, the same limit as in
    // NormalizedOrZero.
    if (to.sqrMagnitude() < 1e-10f) {
        return engine::Quaternion::identity();
    }
    return engine::Quaternion::LookRotation(to, engine::Vector3::up());
}

namespace {
engine::Vector3 NormalizedOrZero(const engine::Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? engine::Vector3(v / length) : engine::Vector3::zero();
}
} // namespace

// The result is not normalized again: its length is the sine of the angle between the inputs, and
// zero when they are parallel. For up (0, 1, 0) and v (0, 0, 1) it is (1, 0, 0).
engine::Vector3 Vector3Utils::Right(const engine::Vector3& v, const engine::Vector3& up) {
    return engine::Vector3::Cross(NormalizedOrZero(up), NormalizedOrZero(v));
}

} // namespace bw
