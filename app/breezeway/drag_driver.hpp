#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/headless/headless_input.hpp"

#include <optional>

namespace bw {

// One finger on the full-screen drag surface that steers the rider toward a lateral offset the way a
// player does: press, drag sideways, and lift to press again near the middle before the screen edge.
// Touches go into the engine's input, so they reach the rider only through the UI's drag events.
class DragDriver {
public:
    static constexpr int FINGER_ID = 0;
    // The fastest a finger moves: across the whole screen in this many frames, whatever its size in pixels
    // (a run in a window plays as it does headless).
    static constexpr float FRAMES_TO_CROSS = 27.0f;
    // Closer than this (world units) to the target, the finger rests.
    static constexpr float TOLERANCE = 0.02f;
    // The part of the screen width the finger stays in before it lifts.
    static constexpr float EDGE_MARGIN = 0.1f;

    explicit DragDriver(engine::HeadlessInput& input) : _input(input) {}

    // Once per frame, before it runs. No target lifts the finger.
    void Steer(std::optional<float> targetOffset, float currentOffset, float inputSpeed);

    bool isDown() const { return _down; }

private:
    engine::HeadlessInput& _input;
    bool _down = false;
    engine::Vector2 _position;
};

} // namespace bw
