#pragma once

#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween.hpp"

namespace bw {

// The play buttons' entrance and exit, on real time so a paused game does not hold them.
struct ButtonPop {
    static constexpr float SCALE_SEC = 0.5f;

    // Gone at once, then after `delaySec` it grows to full size, overshooting a little.
    static engine::Tween In(engine::Transform& transform, float delaySec);
    // Shrinks away, taking a run-up.
    static engine::Tween Out(engine::Transform& transform);
};

} // namespace bw
