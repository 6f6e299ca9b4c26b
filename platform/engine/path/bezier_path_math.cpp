/*
 * Turns a distance along a path into a world position and direction. Path finds the curve, Sync
 * brings the running lengths up to date, and Sample searches them for the segment, solves for its
 * parameter and converts the local result to world space. The lengths are synced before they are
 * read, so points may be appended between calls.
 */
#include "platform/engine/path/bezier_path_math.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"

#include <algorithm>

namespace engine {

BezierPath* BezierPathMath::Path() {
    if (curve == nullptr) {
        curve = GetComponent<BezierPath>();
    }
    return curve.get();
}

void BezierPathMath::Sync(const BezierPath& path) {
    const std::size_t segmentCount = path.pointCount() < 2 ? 0 : path.pointCount() - 1;
    // Stored lengths are kept only for the same path, uncleared and not shorter; otherwise
    // measuring starts again from zero.
    if (&path != _syncedPath || path.clearCount() != _syncedClearCount ||
        segmentCount < _segmentEnds.size()) {
        _segmentEnds.clear();
        _syncedPath = &path;
        _syncedClearCount = path.clearCount();
    }
    for (std::size_t i = _segmentEnds.size(); i < segmentCount; ++i) {
        const double start = i == 0 ? 0.0 : _segmentEnds[i - 1];
        _segmentEnds.push_back(start + path.LocalSegment(i).Length());
    }
}

double BezierPathMath::length() {
    BezierPath* path = Path();
    if (path == nullptr) {
        return 0.0;
    }
    Sync(*path);
    return _segmentEnds.empty() ? 0.0 : _segmentEnds.back();
}

PathSample BezierPathMath::Sample(double distance) {
    BezierPath* path = Path();
    if (path == nullptr || path->pointCount() == 0) {
        return {transform().position(), transform().forward()};
    }
    const Transform& space = path->transform();
    if (path->pointCount() == 1) {
        return {space.TransformPoint(path->points.front().position), space.forward()};
    }
    Sync(*path);
    distance = std::clamp(distance, 0.0, _segmentEnds.back());
    // With ends 2 and 5, distance 2 picks segment 1 at its start, while distance 5 finds no
    // greater end and falls back to the last segment, 3 of 3 along.
    const auto found = std::upper_bound(_segmentEnds.begin(), _segmentEnds.end(), distance);
    const std::size_t index = found == _segmentEnds.end()
                                  ? _segmentEnds.size() - 1
                                  : static_cast<std::size_t>(found - _segmentEnds.begin());
    const double start = index == 0 ? 0.0 : _segmentEnds[index - 1];
    const CubicBezier segment = path->LocalSegment(index);
    const double t = segment.ParameterAtLength(distance - start, _segmentEnds[index] - start);
    return {space.TransformPoint(Vector3(glm::vec3(segment.Position(t)))),
            space.TransformDirection(Vector3(glm::vec3(segment.Tangent(t))))};
}

} // namespace engine
