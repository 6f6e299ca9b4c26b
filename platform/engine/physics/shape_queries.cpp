/*
 * Tests whether two world-space shapes, spheres or oriented boxes, overlap, meet during a move, or
 * are entered by a ray. ShapesOverlap picks the test for the pair of kinds; ShapesMeetWhileMoving
 * calls it at the end of the move, then at sampled places along it. RayEnters stands apart,
 * solving a quadratic for spheres and clipping the ray against three slabs for boxes. Nothing is
 * kept between calls.
 */
#include "platform/engine/physics/shape_queries.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float EPSILON = 1e-6f;
// Volumes must sink into each other by this much to touch: stacked cubes and floors meet face to face.
constexpr float SKIN = 1e-4f;
constexpr int MAX_SAMPLES = 256;

bool BoxesOverlap(const ColliderShape& a, const Vector3& centerA, const ColliderShape& b) {
    // Separating axis test of two oriented boxes: 3 + 3 face axes and 9 edge cross products.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            // The padding matters when edges are nearly parallel: their cross product is then
            // almost zero, and rounding alone could look like a gap.
            absR[i][j] = std::fabs(r[i][j]) + EPSILON;
        }
    }
    const Vector3 d = b.center - centerA;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const float* ea = &a.halfExtents.x;
    const float* eb = &b.halfExtents.x;
    for (int i = 0; i < 3; ++i) {
        // Unit cubes stacked face to face have centres 1 apart and half extents adding up to 1;
        // taking off SKIN leaves about 0.9999, so they count as apart.
        if (std::fabs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2] - SKIN) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float projected = std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (projected > ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j] - SKIN) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // SKIN is not taken off here: for aligned boxes both sides are close to zero, so
            // subtracting it would report a gap between boxes that overlap.
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool SphereBoxOverlap(const Vector3& sphereCenter, float radius, const ColliderShape& box) {
    const Vector3 d = sphereCenter - box.center;
    Vector3 closest = box.center;
    const float* extents = &box.halfExtents.x;
    for (int i = 0; i < 3; ++i) {
        const float along = std::clamp(Vector3::Dot(d, box.axes[i]), -extents[i], extents[i]);
        closest += box.axes[i] * along;
    }
    // Clamped because a negative reach would turn positive once squared; with a reach of zero the
    // strict comparison never holds.
    const float reach = std::max(radius - SKIN, 0.0f);
    return Vector3(sphereCenter - closest).sqrMagnitude() < reach * reach;
}

} // namespace

bool ShapesOverlap(const ColliderShape& a, const Vector3& offsetA, const ColliderShape& b) {
    const Vector3 centerA = a.center + offsetA;
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return BoxesOverlap(a, centerA, b);
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        const float reach = a.radius + b.radius - SKIN;
        return reach > 0.0f && Vector3(centerA - b.center).sqrMagnitude() < reach * reach;
    }
    if (a.kind == Kind::Sphere) {
        return SphereBoxOverlap(centerA, a.radius, b);
    }
    // Here `a` is the box; it is copied because SphereBoxOverlap reads the box's place from the
    // shape itself.
    ColliderShape box = a;
    box.center = centerA;
    return SphereBoxOverlap(b.center, b.radius, box);
}

bool ShapesMeetWhileMoving(const ColliderShape& a, const Vector3& motion, const ColliderShape& b) {
    const float distance = motion.magnitude();
    // A step no longer than half the two shapes' thinnest widths together cannot jump over an overlap
    // that crosses either shape.
    const float step = std::max(0.5f * (a.minWidth + b.minWidth), 1e-3f);
    // Widths of 0.2 and 0.4 give a step of 0.3, so a move of 1 takes 4 samples, at 1, 0.75, 0.5
    // and 0.25 of the motion back.
    const int samples =
        distance > 0.0f ? std::min(static_cast<int>(std::ceil(distance / step)), MAX_SAMPLES) : 0;
    // The loop below stops short of the end of the move, so that place is tested here, which also
    // covers a shape that did not move.
    if (ShapesOverlap(a, Vector3::zero(), b)) {
        return true;
    }
    for (int k = 0; k < samples; ++k) {
        const float back = 1.0f - static_cast<float>(k) / static_cast<float>(samples);
        if (ShapesOverlap(a, motion * -back, b)) {
            return true;
        }
    }
    return false;
}

std::optional<RayShapeHit> RayEnters(const ColliderShape& shape, const Vector3& origin,
                                     const Vector3& direction) {
    if (shape.kind == ColliderShape::Kind::Sphere) {
        const Vector3 toOrigin = origin - shape.center;
        const float c = toOrigin.sqrMagnitude() - shape.radius * shape.radius;
        if (c <= 0.0f) {
            return std::nullopt; // starts inside
        }
        const float b = Vector3::Dot(toOrigin, direction);
        const float discriminant = b * b - c;
        if (b > 0.0f || discriminant < 0.0f) {
            return std::nullopt;
        }
        // The nearer root of the quadratic, which relies on a unit direction: from 5 away towards
        // a radius of 1, b is -5 and c is 24, so the distance is 4.
        const float distance = -b - std::sqrt(discriminant);
        const Vector3 normal = Vector3(origin + direction * distance - shape.center).normalized();
        return RayShapeHit{distance, normal};
    }
    // Starting at zero ignores faces behind the origin; a box wholly behind gives a negative
    // `leave` and so a miss.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 1.0f;
    const Vector3 d = origin - shape.center;
    const float* extents = &shape.halfExtents.x;
    for (int i = 0; i < 3; ++i) {
        const float start = Vector3::Dot(d, shape.axes[i]);
        const float along = Vector3::Dot(direction, shape.axes[i]);
        if (std::fabs(along) < EPSILON) {
            if (std::fabs(start) > extents[i]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-extents[i] - start) / along;
        float t1 = (extents[i] - start) / along;
        float sign = -1.0f;
        // Travelling against the axis, the ray meets the positive face first, so the times swap
        // and the normal points along the axis.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    if (enterAxis < 0) {
        return std::nullopt; // starts inside
    }
    return RayShapeHit{enter, shape.axes[enterAxis] * enterSign};
}

} // namespace engine
