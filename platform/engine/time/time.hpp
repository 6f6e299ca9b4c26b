#pragma once

namespace engine {

// The clock as seen by components during a frame. Game time is real time scaled by timeScale (0 pauses
// it); inside FixedUpdate deltaTime reads the fixed step.
class Time {
public:
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static double realtimeSinceStartup() { return s_unscaledTime; }
    static long frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    // Negative scales are refused (warning) and leave the scale unchanged.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float stepSec);
    // Game-time steps longer than this are cut, so a long stall does not jump the game ahead.
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static bool inFixedTimeStep() { return s_inFixedStep; }

private:
    friend class World;

    static void Reset();
    static void BeginFrame(float unscaledDeltaSec);

    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline long s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
    static inline bool s_inFixedStep = false;
};

} // namespace engine
