#pragma once

namespace engine {

// Scalar helpers with the engine's conventions (degrees, clamped interpolation by default).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float DEG_2_RAD = PI / 180.0f;
    static constexpr float RAD_2_DEG = 180.0f / PI;
    static constexpr float EPSILON = 1.17549435e-38f;

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    static float LerpAngle(float aDeg, float bDeg, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target; `velocity` carries state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTimeSec,
                            float deltaTimeSec);
    static bool Approximately(float a, float b);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced back and forth within [0, length].
    static float PingPong(float t, float length);
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float currentDeg, float targetDeg);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float value) { return value < 0.0f ? -value : value; }
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
};

} // namespace engine
