/*
 * Moves a value along a smooth curve through waypoints at a pace set by distance travelled, not by
 * curve parameter. SetWaypoints must come first, then Capture, which fills in the start point and
 * measures the curve, then Render. samplesPerSegment must not change between Capture and Render,
 * since both use it to relate table entries to curve positions.
 */
#include "platform/engine/tween/path_tween.hpp"

#include <algorithm>

namespace engine {

void PathTween::SetWaypoints(std::span<const Vector3> waypoints) {
    _points.clear();
    _points.reserve(waypoints.size() + 1);
    _points.push_back(Vector3::zero()); // the start, read when the tween starts
    _points.insert(_points.end(), waypoints.begin(), waypoints.end());
    _distances.reserve(waypoints.size() * std::max(samplesPerSegment, 1) + 1);
}

Vector3 PathTween::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                              float t) {
    const glm::vec3 a = p0, b = p1, c = p2, d = p3;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (3.0f * b - a - 3.0f * c + d) * t3);
}

// curveParam runs from 0 to the number of segments; the ends repeat their point as the missing neighbour.
Vector3 PathTween::PointAt(double curveParam) const {
    const int segments = static_cast<int>(_points.size()) - 1;
    // At the very end the parameter equals the segment count, so the clamp keeps the last segment
    // and t becomes 1.
    const int segment = std::clamp(static_cast<int>(curveParam), 0, segments - 1);
    const auto t = static_cast<float>(curveParam - segment);
    const auto at = [&](int i) { return _points[std::clamp(i, 0, segments)]; };
    return CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

void PathTween::Capture(bool) {
    _points[0] = getter();
    const int samples = std::max(samplesPerSegment, 1);
    const int total = (static_cast<int>(_points.size()) - 1) * samples;
    // Entry i holds the summed chord length from the start to sample i, so the table never
    // decreases.
    _distances.assign(1, 0.0);
    Vector3 previous = _points[0];
    for (int i = 1; i <= total; ++i) {
        const Vector3 point = PointAt(static_cast<double>(i) / samples);
        _distances.push_back(_distances.back() + Vector3::Distance(previous, point));
        previous = point;
    }
}

void PathTween::Render(double, double to, int, bool, bool) {
    if (_points.size() < 2) {
        return;
    }
    const double fraction = std::clamp(Fraction(to), 0.0, 1.0);
    const double wanted = fraction * _distances.back();
    // The first entry is 0 and `wanted` is not negative, so `after` always has a predecessor. With
    // distances 0, 2, 6 and wanted 3, sample is 1 and within is 0.25; at 10 samples per segment
    // the parameter is 0.125.
    const auto after = std::upper_bound(_distances.begin(), _distances.end(), wanted);
    if (after == _distances.end()) {
        setter(_points.back());
        return;
    }
    const auto sample = static_cast<double>(after - _distances.begin() - 1);
    const double span = *after - *(after - 1);
    const double within = span > 0.0 ? (wanted - *(after - 1)) / span : 0.0;
    setter(PointAt((sample + within) / std::max(samplesPerSegment, 1)));
}

void PathTween::Clear() {
    TweenCore::Clear();
    getter = nullptr;
    setter = nullptr;
    samplesPerSegment = 10;
    _points.clear();
    _distances.clear();
}

} // namespace engine
