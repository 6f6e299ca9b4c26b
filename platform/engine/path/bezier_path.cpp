/*
 * Stores points in local space, converting on the way in and out, and turns two neighbouring
 * points into one cubic segment through the handles their control types select.
 */
#include "platform/engine/path/bezier_path.hpp"

#include "platform/engine/core/transform.hpp"

namespace engine {

Vector3 BezierPoint::LeavingHandle() const {
    switch (controlType) {
    case BezierControlType::BezierSymmetrical:
        // Mirrors the first handle through the point: position 5 and handle1 3 give 7 on that
        // axis.
        return position * 2.0f - glm::vec3(handle1);
    case BezierControlType::BezierIndependant:
        return handle2;
    case BezierControlType::Absent:
        break;
    }
    return position;
}

Vector3 BezierPoint::ArrivingHandle() const {
    return controlType == BezierControlType::Absent ? position : handle1;
}

void BezierPath::Clear() {
    points.clear();
    // A path cleared and refilled to the same size looks unchanged by its point count; this tells
    // the two apart.
    ++_clearCount;
}

void BezierPath::AddPoint(const Vector3& position, BezierControlType controlType, const Vector3& handle1,
                          const Vector3& handle2) {
    const Transform& own = transform();
    points.push_back({own.InverseTransformPoint(position), controlType, own.InverseTransformPoint(handle1),
                      own.InverseTransformPoint(handle2)});
}

BezierPoint BezierPath::WorldPoint(std::size_t index) const {
    const Transform& own = transform();
    const BezierPoint& local = points[index];
    return {own.TransformPoint(local.position), local.controlType, own.TransformPoint(local.handle1),
            own.TransformPoint(local.handle2)};
}

CubicBezier BezierPath::LocalSegment(std::size_t index) const {
    const BezierPoint& from = points[index];
    // Needs a following point, so index must be below pointCount() - 1.
    const BezierPoint& to = points[index + 1];
    return {glm::dvec3(from.position), glm::dvec3(from.LeavingHandle()), glm::dvec3(to.ArrivingHandle()),
            glm::dvec3(to.position)};
}

} // namespace engine
