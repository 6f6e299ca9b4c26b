#include "platform/engine/tween/tween_shortcuts.hpp"

#include "platform/engine/tween/path_tween.hpp"
#include "platform/engine/tween/punch_tween.hpp"
#include "platform/engine/tween/shake_tween.hpp"
#include "platform/engine/tween/tween_service.hpp"
#include "platform/engine/tween/value_tween.hpp"

#include <memory>
#include <utility>

namespace engine {
namespace {

TweenService& Service() {
    return TweenService::Default();
}

template <typename Core>
Core& ForTransform(Transform& transform, float durationSec) {
    Core& core = Service().Create<Core>();
    core.durationSec = durationSec;
    core.target = &transform;
    core.link = transform.id();
    return core;
}

template <typename T>
Tween ValueOf(Transform& transform, T (Transform::*get)() const, void (Transform::*set)(const T&),
              const T& to, float durationSec) {
    auto& core = ForTransform<ValueTween<T>>(transform, durationSec);
    core.getter = [&transform, get] { return (transform.*get)(); };
    core.setter = [&transform, set](const T& value) { (transform.*set)(value); };
    core.endValue = to;
    return Tween(&core);
}

// Transform reads some values by reference; these adapt them to the by-value getter above.
Vector3 LocalPosition(const Transform& t) {
    return t.localPosition();
}
Vector3 LocalScale(const Transform& t) {
    return t.localScale();
}
Quaternion LocalRotation(const Transform& t) {
    return t.localRotation();
}

template <typename T>
Tween ValueOf(Transform& transform, T (*get)(const Transform&), void (Transform::*set)(const T&), const T& to,
              float durationSec) {
    auto& core = ForTransform<ValueTween<T>>(transform, durationSec);
    core.getter = [&transform, get] { return get(transform); };
    core.setter = [&transform, set](const T& value) { (transform.*set)(value); };
    core.endValue = to;
    return Tween(&core);
}

Tween Punch(Transform& transform, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
            const Vector3& punch, float durationSec, int vibrato, float elasticity) {
    auto& core = ForTransform<PunchTween>(transform, durationSec);
    core.getter = std::move(getter);
    core.setter = std::move(setter);
    core.punch = punch;
    core.vibrato = vibrato;
    core.elasticity = elasticity;
    return Tween(&core);
}

} // namespace

Tween DOMove(Transform& transform, const Vector3& to, float durationSec) {
    return ValueOf<Vector3>(transform, &Transform::position, &Transform::SetPosition, to, durationSec);
}

Tween DOLocalMove(Transform& transform, const Vector3& to, float durationSec) {
    return ValueOf<Vector3>(transform, &LocalPosition, &Transform::SetLocalPosition, to, durationSec);
}

Tween DOScale(Transform& transform, const Vector3& to, float durationSec) {
    return ValueOf<Vector3>(transform, &LocalScale, &Transform::SetLocalScale, to, durationSec);
}

Tween DOScale(Transform& transform, float to, float durationSec) {
    return DOScale(transform, Vector3(to, to, to), durationSec);
}

Tween DORotate(Transform& transform, const Vector3& toEulerDeg, float durationSec) {
    return DORotateQuaternion(transform, Quaternion::Euler(toEulerDeg), durationSec);
}

Tween DOLocalRotate(Transform& transform, const Vector3& toEulerDeg, float durationSec) {
    return DOLocalRotateQuaternion(transform, Quaternion::Euler(toEulerDeg), durationSec);
}

Tween DORotateQuaternion(Transform& transform, const Quaternion& to, float durationSec) {
    return ValueOf<Quaternion>(transform, &Transform::rotation, &Transform::SetRotation, to, durationSec);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& to, float durationSec) {
    return ValueOf<Quaternion>(transform, &LocalRotation, &Transform::SetLocalRotation, to, durationSec);
}

Tween DOPunchScale(Transform& transform, const Vector3& punch, float durationSec, int vibrato,
                   float elasticity) {
    return Punch(
        transform, [&transform] { return transform.localScale(); },
        [&transform](const Vector3& scale) { transform.SetLocalScale(scale); }, punch, durationSec, vibrato,
        elasticity);
}

Tween DOPunchRotation(Transform& transform, const Vector3& punchDeg, float durationSec, int vibrato,
                      float elasticity) {
    // The start is kept as a rotation, so a start whose Euler angles wrap does not jump.
    auto start = std::make_shared<Quaternion>();
    return Punch(
        transform,
        [&transform, start] {
            *start = transform.localRotation();
            return Vector3::zero();
        },
        [&transform, start](const Vector3& offsetDeg) {
            transform.SetLocalRotation(glm::quat(*start) * glm::quat(Quaternion::Euler(offsetDeg)));
        },
        punchDeg, durationSec, vibrato, elasticity);
}

Tween DOShakePosition(Transform& transform, float durationSec, const Vector3& strength, int vibrato,
                      float randomnessDeg, bool snapping, bool fadeOut) {
    auto& core = ForTransform<ShakeTween>(transform, durationSec);
    core.getter = [&transform] { return transform.position(); };
    core.setter = [&transform](const Vector3& position) { transform.SetPosition(position); };
    core.strength = strength;
    core.vibrato = vibrato;
    core.randomnessDeg = randomnessDeg;
    core.snapping = snapping;
    core.fadeOut = fadeOut;
    core.Reserve();
    return Tween(&core);
}

Tween DOShakePosition(Transform& transform, float durationSec, float strength, int vibrato,
                      float randomnessDeg, bool snapping, bool fadeOut) {
    return DOShakePosition(transform, durationSec, Vector3(strength, strength, strength), vibrato,
                           randomnessDeg, snapping, fadeOut);
}

Tween DOPath(Transform& transform, std::span<const Vector3> waypoints, float durationSec,
             int samplesPerSegment) {
    auto& core = ForTransform<PathTween>(transform, durationSec);
    core.getter = [&transform] { return transform.position(); };
    core.setter = [&transform](const Vector3& position) { transform.SetPosition(position); };
    core.samplesPerSegment = samplesPerSegment;
    core.SetWaypoints(waypoints);
    return Tween(&core);
}

Tween DOColor(ColorGetter getter, ColorSetter setter, const Color& to, float durationSec) {
    auto& core = Service().Create<ValueTween<Color>>();
    core.durationSec = durationSec;
    core.getter = std::move(getter);
    core.setter = std::move(setter);
    core.endValue = to;
    return Tween(&core);
}

Tween DOFade(ColorGetter getter, ColorSetter setter, float toAlpha, float durationSec) {
    auto& core = Service().Create<ValueTween<float>>();
    core.durationSec = durationSec;
    core.getter = [getter] { return getter().a; };
    core.setter = [getter, setter = std::move(setter)](const float& alpha) {
        Color color = getter();
        color.a = alpha;
        setter(color);
    };
    core.endValue = toAlpha;
    return Tween(&core);
}

int DOKill(const void* target, bool complete) {
    return Service().KillTweensOf(target, complete);
}

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float durationSec) {
    auto& core = Service().Create<ValueTween<float>>();
    core.durationSec = durationSec;
    core.getter = std::move(getter);
    core.setter = [setter = std::move(setter)](const float& value) { setter(value); };
    core.endValue = to;
    return Tween(&core);
}

Tween DOTween::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                  const Vector3& to, float durationSec) {
    auto& core = Service().Create<ValueTween<Vector3>>();
    core.durationSec = durationSec;
    core.getter = std::move(getter);
    core.setter = std::move(setter);
    core.endValue = to;
    return Tween(&core);
}

Sequence DOTween::Sequence() {
    return Service().CreateSequence();
}

Tween DOVirtual::DelayedCall(float delaySec, std::function<void()> callback, bool ignoreTimeScale) {
    return Service().DelayedCall(delaySec, std::move(callback), ignoreTimeScale);
}

Tween DOVirtual::Float(float from, float to, float durationSec, std::function<void(float)> onUpdate) {
    auto value = std::make_shared<float>(from);
    return DOTween::To([value] { return *value; },
                       [value, onUpdate = std::move(onUpdate)](float v) {
                           *value = v;
                           onUpdate(v);
                       },
                       to, durationSec);
}

} // namespace engine
