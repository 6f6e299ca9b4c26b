#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/tween_core.hpp"

#include <functional>
#include <vector>

namespace engine {

// Jitters a vector around its start through random points, back at the start at the end.
// vibrato: points per second; randomness (0..180 degrees): how far each point's direction strays from
// straight back across the start; fadeOut: the points shrink towards the end; snapping: whole units.
class ShakeTween final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 strength;
    int vibrato = 10;
    float randomnessDeg = 90.0f;
    bool snapping = false;
    bool fadeOut = true;

    // Room for the points, so the first step does not allocate.
    void Reserve();

protected:
    void Capture(bool keepChange) override;
    void Render(double from, double to, int loop, bool passStart, bool withCallbacks) override;
    void Clear() override;

private:
    int PointCount() const;

    Vector3 _start;
    std::vector<Vector3> _offsets; // first and last are zero
};

} // namespace engine
