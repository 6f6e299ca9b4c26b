#pragma once

#include "platform/engine/core/transform.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/sequence.hpp"
#include "platform/engine/tween/tween.hpp"

#include <functional>
#include <span>

namespace engine {

// The usual tween calls, on the current world's tween service. Transform tweens take the transform as
// target (DOKill stops them) and die with it.

Tween DOMove(Transform& transform, const Vector3& to, float durationSec);
Tween DOLocalMove(Transform& transform, const Vector3& to, float durationSec);
Tween DOScale(Transform& transform, const Vector3& to, float durationSec);
Tween DOScale(Transform& transform, float to, float durationSec);
// Rotations follow the shortest way to the Euler angles (degrees) or quaternion given.
Tween DORotate(Transform& transform, const Vector3& toEulerDeg, float durationSec);
Tween DOLocalRotate(Transform& transform, const Vector3& toEulerDeg, float durationSec);
Tween DORotateQuaternion(Transform& transform, const Quaternion& to, float durationSec);
Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& to, float durationSec);

// Local scale and local Euler angles (degrees) kicked by `punch` and swinging back.
Tween DOPunchScale(Transform& transform, const Vector3& punch, float durationSec, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, const Vector3& punchDeg, float durationSec, int vibrato = 10,
                      float elasticity = 1.0f);
// World position shaken up to `strength` on each axis.
Tween DOShakePosition(Transform& transform, float durationSec, const Vector3& strength, int vibrato = 10,
                      float randomnessDeg = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float durationSec, float strength = 1.0f, int vibrato = 10,
                      float randomnessDeg = 90.0f, bool snapping = false, bool fadeOut = true);
// World position along a Catmull-Rom curve from where it is through the waypoints.
Tween DOPath(Transform& transform, std::span<const Vector3> waypoints, float durationSec,
             int samplesPerSegment = 10);

// Colour and alpha of anything that exposes its colour through a getter and a setter (images, labels,
// materials). DOFade changes the alpha only.
using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(const Color&)>;
Tween DOColor(ColorGetter getter, ColorSetter setter, const Color& to, float durationSec);
Tween DOFade(ColorGetter getter, ColorSetter setter, float toAlpha, float durationSec);

// Kills the tweens of a target (completing them first with `complete`); the number killed.
int DOKill(const void* target, bool complete = false);
inline int DOKill(Transform& transform, bool complete = false) {
    return DOKill(static_cast<const void*>(&transform), complete);
}

struct DOTween {
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float durationSec);
    static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                    const Vector3& to, float durationSec);
    static engine::Sequence Sequence();
    static int Kill(const void* target, bool complete = false) { return DOKill(target, complete); }
};

struct DOVirtual {
    // Calls back after delaySec; real time unless ignoreTimeScale is false. Kill the handle to cancel.
    static Tween DelayedCall(float delaySec, std::function<void()> callback, bool ignoreTimeScale = true);
    // A value from `from` to `to` handed to onUpdate at every step.
    static Tween Float(float from, float to, float durationSec, std::function<void(float)> onUpdate);
};

} // namespace engine
