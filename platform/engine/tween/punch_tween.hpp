#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/tween_core.hpp"

#include <functional>

namespace engine {

// Kicks a vector by `punch` and lets it swing back to where it started, dying out by the end.
// vibrato: half swings over the whole tween; elasticity (0..1): how far each swing passes the start
// (0 only springs back, 1 swings as far the other way).
class PunchTween final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1.0f;

    // The offset from the start at a fraction of the tween.
    static float Swing(double fraction, int vibrato, float elasticity);

protected:
    void Capture(bool) override { _start = getter(); }
    void Render(double from, double to, int loop, bool passStart, bool withCallbacks) override;
    void Clear() override;

private:
    Vector3 _start;
};

} // namespace engine
