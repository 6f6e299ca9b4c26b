#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/path/bezier_path.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PathSample {
    Vector3 position;
    Vector3 tangent; // unit, in the direction of travel
};

// Arc-length parameterisation of a BezierPath: position and tangent at a distance from the path's start.
// Lengths are kept per segment as running totals and extended as points are appended, so a path that
// grows during play costs one segment's measurement per new point. Distances are measured in the path's
// own space (paths are not scaled); results are in world coordinates.
class BezierPathMath : public Component {
public:
    // The path to measure; the BezierPath on the same object when unset.
    Ref<BezierPath> curve;

    static constexpr auto Settings = MakeSettings(Setting("curve", &BezierPathMath::curve));

    // Total arc length of the path.
    double length();
    // Position and tangent at `distance` from the start, clamped to the path's ends. A path without
    // points answers its own object's position and forward axis.
    PathSample Sample(double distance);
    Vector3 PositionAtDistance(double distance) { return Sample(distance).position; }
    Vector3 TangentAtDistance(double distance) { return Sample(distance).tangent; }

private:
    BezierPath* Path();
    void Sync(const BezierPath& path);

    std::vector<double> _segmentEnds; // arc length from the start to the end of each segment
    std::uint64_t _syncedClearCount = 0;
    const BezierPath* _syncedPath = nullptr;
};

} // namespace engine
