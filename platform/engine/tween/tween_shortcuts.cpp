/*
 * Turns one-line calls into running tweens. Each value, punch, shake and path call takes a pooled
 * core from the current world's service, fills in its duration, accessors and goal, and hands back
 * a handle to it. The core is already active when Create returns, so the whole setup happens
 * before the service's next step. Start values are not read here: value tweens read them through
 * the getter when they capture. Transform calls also set a target and a link, which the calls
 * taking a getter and setter do not.
 */
#include "platform/engine/tween/tween_shortcuts.hpp"

#include "platform/engine/tween/path_tween.hpp"
#include "platform/engine/tween/punch_tween.hpp"
#include "platform/engine/tween/shake_tween.hpp"
#include "platform/engine/tween/tween_service.hpp"
#include "platform/engine/tween/value_tween.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace engine {
namespace {

TweenService& Service() {
    return TweenService::Default();
}

// Common setup for tweens on a transform. The address becomes the target, which is what DOKill is
// given to find them, and the transform's id becomes the link that ties the tween's life to it.
template <typename Core>
Core& ForTransform(Transform& transform, float durationSec) {
    Core& core = Service().Create<Core>();
    core.durationSec = durationSec;
    core.target = &transform;
    core.link = transform.id();
    return core;
}

// Get and Set are template arguments so that the getter and setter capture the transform alone: they fit
// std::function's inline buffer, and a pooled tween takes them without allocating.
template <typename T, auto Get, auto Set>
Tween ValueOf(Transform& transform, const T& to, float durationSec) {
    auto& core = ForTransform<ValueTween<T>>(transform, durationSec);
    // Both closures hold a reference, so they are valid only while the transform lives.
    core.getter = [&transform] { return T(std::invoke(Get, transform)); };
    core.setter = [&transform](const T& value) { std::invoke(Set, transform, value); };
    core.endValue = to;
    return Tween(&core);
}

// The alpha of a colour, the other channels read afresh at every step. The colour's own getter and setter
// live in the pooled tween, so the alpha getter and setter capture only the tween.
class AlphaTween final : public ValueTween<float> {
public:
    // Pools are kept per core type, so these tweens get one of their own, apart from plain
    // ValueTween<float> cores, which lack these two fields.
    ColorGetter colorGetter;
    ColorSetter colorSetter;

protected:
    // Dropping the callbacks releases whatever they captured; otherwise an idle pooled tween would
    // keep it alive.
    void Clear() override {
        ValueTween::Clear();
        colorGetter = nullptr;
        colorSetter = nullptr;
    }
};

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
    return ValueOf<Vector3, &Transform::position, &Transform::SetPosition>(transform, to, durationSec);
}

Tween DOLocalMove(Transform& transform, const Vector3& to, float durationSec) {
    return ValueOf<Vector3, &Transform::localPosition, &Transform::SetLocalPosition>(transform, to,
                                                                                     durationSec);
}

Tween DOScale(Transform& transform, const Vector3& to, float durationSec) {
    return ValueOf<Vector3, &Transform::localScale, &Transform::SetLocalScale>(transform, to, durationSec);
}

Tween DOScale(Transform& transform, float to, float durationSec) {
    return DOScale(transform, Vector3(to, to, to), durationSec);
}

// The Euler angles become one quaternion, so full turns and direction are lost. From zero, a
// target of 270 degrees about one axis gives a delta with negative w, which is negated and turns
// 90 degrees the other way; a target of 360 shows no turn at all.
Tween DORotate(Transform& transform, const Vector3& toEulerDeg, float durationSec) {
    return DORotateQuaternion(transform, Quaternion::Euler(toEulerDeg), durationSec);
}

Tween DOLocalRotate(Transform& transform, const Vector3& toEulerDeg, float durationSec) {
    return DOLocalRotateQuaternion(transform, Quaternion::Euler(toEulerDeg), durationSec);
}

Tween DORotateQuaternion(Transform& transform, const Quaternion& to, float durationSec) {
    return ValueOf<Quaternion, &Transform::rotation, &Transform::SetRotation>(transform, to, durationSec);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& to, float durationSec) {
    return ValueOf<Quaternion, &Transform::localRotation, &Transform::SetLocalRotation>(transform, to,
                                                                                        durationSec);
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
    // The punch works on an offset in degrees that starts at zero. The getter must run before the
    // setter, since it stores the rotation the setter builds on; the shared pointer lets both
    // closures see the same value.
    return Punch(
        transform,
        [&transform, start] {
            *start = transform.localRotation();
            return Vector3::zero();
        },
        [&transform, start](const Vector3& offsetDeg) {
            // With the start on the left, the offset turns about the object's own starting axes
            // rather than its parent's.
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

// The same strength goes to x, y and z, so depth shakes too.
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

// No target or link is set here, so nothing in this setup ends the tween when the coloured object
// goes. The caller keeps the callbacks valid for as long as it runs, or kills the handle first.
Tween DOColor(ColorGetter getter, ColorSetter setter, const Color& to, float durationSec) {
    auto& core = Service().Create<ValueTween<Color>>();
    core.durationSec = durationSec;
    core.getter = std::move(getter);
    core.setter = std::move(setter);
    core.endValue = to;
    return Tween(&core);
}

Tween DOFade(ColorGetter getter, ColorSetter setter, float toAlpha, float durationSec) {
    auto& core = Service().Create<AlphaTween>();
    core.durationSec = durationSec;
    core.colorGetter = std::move(getter);
    core.colorSetter = std::move(setter);
    // The service owns the core through a unique_ptr, so its address stays the same when the
    // owning vector grows and the reference captured here keeps pointing at it.
    core.getter = [&core] { return core.colorGetter().a; };
    core.setter = [&core](const float& alpha) {
        // If other code changed red, green or blue since the last step, that change is read here
        // and written back as it is.
        Color color = core.colorGetter();
        color.a = alpha;
        core.colorSetter(color);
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

// The shared float plays the part of a property: the getter finds the starting value in it, and
// each step stores the new value there before passing it on. From 2 to 10 the captured change is
// 8, so a fraction of 0.25 gives 2 + 8 * 0.25 = 4.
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
