/*
 * Implements stateless scalar helpers for clamping, interpolation, wrapping and rounding. Clamp01
 * bounds the interpolation factors, while Repeat carries the wrapping for PingPong and DeltaAngle,
 * and through the latter for LerpAngle. Only SmoothDamp continues from earlier calls, through a
 * velocity the caller keeps.
 */
#include "platform/engine/math/mathf.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    // The lower bound is applied last, so it wins when the bounds are reversed: Clamp(5, 10, 0) is
    // 10.
    return std::max(min, std::min(max, value));
}
int Mathf::Clamp(int value, int min, int max) {
    return std::max(min, std::min(max, value));
}
float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. Reversed ends still work: InverseLerp(10, 0, 2) is 0.8.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float aDeg, float bDeg, float t) {
    // The result is not wrapped: from 350 to 10 at t = 0.5 it is 360, not 0.
    return aDeg + DeltaAngle(aDeg, bDeg) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target keeps the step below from passing it and oscillating.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTimeSec,
                        float deltaTimeSec) {
    // Second-order approximation of a critically damped spring (Game Programming Gems 4, 1.10).
    smoothTimeSec = std::max(0.0001f, smoothTimeSec);
    const float omega = 2.0f / smoothTimeSec;
    const float x = omega * deltaTimeSec;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTimeSec;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTimeSec > 0.0f ? (result - target) / deltaTimeSec : 0.0f;
    }
    return result;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never falls below 1e-6, which keeps
    // comparisons near zero usable.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Mathf::Repeat(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // Floor rounds down for negatives too, so Repeat(-30, 360) is 330.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the doubled range: for t = 5 and length 3 this is 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float currentDeg, float targetDeg) {
    float delta = Repeat(targetDeg - currentDeg, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

int Mathf::RoundToInt(float value) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}
int Mathf::FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int Mathf::CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace engine
