/*
 * Keeps the frame clocks: each BeginFrame advances real time by the raw step and game time by a
 * capped, scaled one.
 */
#include "platform/engine/time/time.hpp"

#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <string>

namespace engine {

void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN is refused too.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be 0 or more");
        return;
    }
    s_timeScale = scale;
}

void Time::SetFixedDeltaTime(float stepSec) {
    if (!(stepSec > 0.0f)) {
        Log::Warning("Fixed time step " + std::to_string(stepSec) + " refused: it must be more than 0");
        return;
    }
    s_fixedDeltaTime = stepSec;
}

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_fixedDeltaTime = 0.02f;
    s_inFixedStep = false;
}

void Time::BeginFrame(float unscaledDeltaSec) {
    const float realSec = std::max(0.0f, unscaledDeltaSec);
    ++s_frameCount;
    s_unscaledDeltaTime = realSec;
    s_unscaledTime += realSec;
    // The cap applies before the scale: a 0.5 s stall at scale 2 adds about 0.667 s of game time,
    // while real time gains the full 0.5 s.
    s_deltaTime = std::min(realSec, s_maximumDeltaTime) * s_timeScale;
    s_time += s_deltaTime;
}

} // namespace engine
