#pragma once

namespace engine {

// The clock readings of one frame, as the frame loop hands them to its services.
struct FrameTime {
    float deltaTime = 0.0f;         // game time, scaled by the time scale (0 while paused)
    float unscaledDeltaTime = 0.0f; // real time
    double time = 0.0;
    double unscaledTime = 0.0;
    long frameCount = 0;
};

// A process-wide service the frame loop steps once per frame, after the components' Update and
// before LateUpdate (routines, tweens, delayed calls, HTTP polling).
class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void StepFrame(const FrameTime& time) = 0;
};

} // namespace engine
