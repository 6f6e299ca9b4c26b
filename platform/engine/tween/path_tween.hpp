#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/tween_core.hpp"

#include <functional>
#include <span>
#include <vector>

namespace engine {

// Moves a position at an even speed along a Catmull-Rom curve from where it starts through the waypoints.
// samplesPerSegment: how finely each segment's length is measured for the even speed.
class PathTween final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    int samplesPerSegment = 10;

    void SetWaypoints(std::span<const Vector3> waypoints);

    // The point of the segment p1 -> p2 at t in [0, 1], p0 and p3 being its neighbours.
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                              float t);

protected:
    void Capture(bool keepChange) override;
    void Render(double from, double to, int loop, bool passStart, bool withCallbacks) override;
    void Clear() override;

private:
    Vector3 PointAt(double curveParam) const;

    std::vector<Vector3> _points;   // the start, then the waypoints
    std::vector<double> _distances; // curve length up to each sample
};

} // namespace engine
