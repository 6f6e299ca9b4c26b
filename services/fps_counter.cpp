/*
 * Update stores the current frame's rate in a ring buffer, then scans the whole buffer for the
 * figures it publishes to whichever variables are set.
 */
#include "services/fps_counter.hpp"

#include "platform/engine/time/time.hpp"

#include <algorithm>
#include <limits>

namespace bw {

namespace {

int FramesPerSecond(float frameSec) {
    if (frameSec <= 0.0f) {
        return std::numeric_limits<int>::max(); // a frame without time passing is as fast as it gets
    }
    // A frame of 0.016 seconds gives 62.5, cut to 62. Rates beyond the int range are capped, as
    // casting them would be undefined.
    const float fps = 1.0f / frameSec;
    return fps >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(fps);
}

} // namespace

void FPSCounter::Update() {
    // A changed `frameRange` also restarts the buffer. Unfilled slots count as 0: with 30 slots, a
    // first sample of 60 gives average 2 and lowest 0.
    if (_fpsBuffer.empty() || static_cast<int>(_fpsBuffer.size()) != frameRange) {
        if (frameRange <= 0) {
            frameRange = 1;
        }
        _fpsBuffer.assign(static_cast<std::size_t>(frameRange), 0);
        _fpsBufferIndex = 0;
    }
    _fpsBuffer[static_cast<std::size_t>(_fpsBufferIndex)] =
        FramesPerSecond(engine::Time::unscaledDeltaTime());
    _fpsBufferIndex = (_fpsBufferIndex + 1) % frameRange;

    // Wider than int, since capped samples of the largest int would overflow an int sum.
    long long sum = 0;
    int highest = std::numeric_limits<int>::min();
    int lowest = std::numeric_limits<int>::max();
    for (int fps : _fpsBuffer) {
        sum += fps;
        highest = std::max(highest, fps);
        lowest = std::min(lowest, fps);
    }
    if (averageFPS) {
        averageFPS->v(static_cast<int>(sum / frameRange));
    }
    if (highFPS) {
        highFPS->v(highest);
    }
    if (lowFPS) {
        lowFPS->v(lowest);
    }
}

} // namespace bw
