/*
 * Turns a wanted offset into at most one touch event per call: a press at the screen's centre, a
 * limited sideways move, or a lift. _down and _position carry the finger from one call to the
 * next.
 */
#include "app/breezeway/drag_driver.hpp"

#include "platform/engine/input/input.hpp"
#include "platform/engine/math/mathf.hpp"

#include <cmath>

namespace bw {

void DragDriver::Steer(std::optional<float> targetOffset, float currentOffset, float inputSpeed) {
    // A speed of zero would also break the division below.
    if (!targetOffset || inputSpeed <= 0.0f) {
        if (_down) {
            _input.TouchEnd(FINGER_ID);
            _down = false;
        }
        return;
    }
    const auto width = static_cast<float>(engine::Screen::width());
    if (!_down) {
        _position = {width / 2.0f, static_cast<float>(engine::Screen::height()) / 2.0f};
        _input.TouchBegin(FINGER_ID, _position);
        _down = true;
        return;
    }
    const float error = *targetOffset - currentOffset;
    if (std::abs(error) < TOLERANCE) {
        return;
    }
    // The rider moves inputSpeed world units per screen width of finger travel.
    const float maxStepPx = width / FRAMES_TO_CROSS;
    // At width 1080 a step is at most 40 px: an error of 0.5 at speed 10 asks for 54 and gets 40.
    const float stepPx = engine::Mathf::Clamp(error / inputSpeed * width, -maxStepPx, maxStepPx);
    const float x = _position.x + stepPx;
    if (x < width * EDGE_MARGIN || x > width * (1.0f - EDGE_MARGIN)) {
        _input.TouchEnd(FINGER_ID);
        _down = false;
        return;
    }
    _position.x = x;
    _input.TouchMove(FINGER_ID, _position);
}

} // namespace bw
