#pragma once

#include "platform/engine/physics/collider.hpp"

#include <optional>

namespace engine {

// Whether two world shapes overlap, `a` moved by `offsetA` (separating axes for boxes).
bool ShapesOverlap(const ColliderShape& a, const Vector3& offsetA, const ColliderShape& b);

// Whether `a`, moving by `motion` (relative to `b`) towards its current place, touches `b` on the way.
// Sampled finely enough that neither shape can slip through the other.
bool ShapesMeetWhileMoving(const ColliderShape& a, const Vector3& motion, const ColliderShape& b);

struct RayShapeHit {
    float distance;
    Vector3 normal;
};
// Where a ray (unit direction) enters the shape; none when it misses or starts inside.
std::optional<RayShapeHit> RayEnters(const ColliderShape& shape, const Vector3& origin,
                                     const Vector3& direction);

} // namespace engine
