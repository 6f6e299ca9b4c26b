/*
 * Turns a collider's settings and a transform matrix into a world-space shape, and tells the
 * physics world when those settings change. A setter stores a value only if it differs, then calls
 * Reshaped, which raises a version number and flags the body or batch that holds the collider.
 * CachedWorldShape compares that version and the transform's world stamp with the ones it last
 * built from, and rebuilds on a difference. Enabling and disabling the component add it to and
 * remove it from the current world's PhysicsWorld.
 */
#include "platform/engine/physics/collider.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigid_body.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The unit axes and lengths of the matrix columns (a zero-scaled axis keeps a unit direction, length 0).
void SplitAxes(const Matrix4x4& matrix, Vector3 axes[3], float lengths[3]) {
    const Vector3 fallback[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(matrix[i]);
        lengths[i] = column.magnitude();
        // Dividing by a zero length would fill the axis with NaN and spoil the bounds computed
        // from it.
        axes[i] = lengths[i] > 0.0f ? Vector3(column / lengths[i]) : fallback[i];
    }
}

// The shape's centre and axes placed by `matrix`; `lengths` receives the scale along each axis.
ColliderShape PlacedShape(const Matrix4x4& matrix, const Vector3& center, ColliderShape::Kind kind,
                          float lengths[3]) {
    ColliderShape shape;
    shape.kind = kind;
    // The fourth component of 1 makes the matrix's translation apply to the centre.
    shape.center = Vector3(matrix * glm::vec4(center, 1.0f));
    SplitAxes(matrix, shape.axes, lengths);
    return shape;
}

} // namespace

RigidBody* Collider::attachedRigidbody() const {
    return GetComponentInParent<RigidBody>();
}

void Collider::SetCenter(const Vector3& center) {
    if (center != _center) {
        _center = center;
        Reshaped();
    }
}

void Collider::Reshaped() {
    ++_shapeVersion;
    // A loose or unplaced collider has neither pointer and needs no flag: RefreshFixed reads each
    // loose shape through CachedWorldShape, which sees the new version.
    if (_body != nullptr) {
        PhysicsWorld::BodyReshaped(*_body);
    } else if (_batch != nullptr) {
        PhysicsWorld::BatchReshaped(_batch);
    }
}

const ColliderShape& Collider::CachedWorldShape() {
    const std::uint64_t stamp = transform().worldStamp();
    if (stamp != _shapeStamp || _shapeVersion != _shapeVersionAtShape) {
        _shape = WorldShape();
        _shapeStamp = stamp;
        _shapeVersionAtShape = _shapeVersion;
    }
    return _shape;
}

void Collider::OnEnable() {
    World::Current().Extension<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    World::Current().Extension<PhysicsWorld>().Remove(*this);
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size != _size) {
        _size = size;
        Reshaped();
    }
}

ColliderShape BoxCollider::ShapeAt(const Matrix4x4& matrix) const {
    float lengths[3];
    ColliderShape shape = PlacedShape(matrix, center(), ColliderShape::Kind::Box, lengths);
    shape.halfExtents =
        Vector3(0.5f * std::fabs(_size.x) * lengths[0], 0.5f * std::fabs(_size.y) * lengths[1],
                0.5f * std::fabs(_size.z) * lengths[2]);
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
        // Half the world-aligned size is the sum of each axis's absolute components times its half
        // extent. A box with half extents of 1, turned 45 degrees about z, reaches 0.707 + 0.707,
        // about 1.41, along x.
        reach += Vector3(glm::abs(glm::vec3(shape.axes[i]))) * (&shape.halfExtents.x)[i];
    }
    shape.boundsMin = shape.center - reach;
    shape.boundsMax = shape.center + reach;
    shape.minWidth = 2.0f * std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    if (radius != _radius) {
        _radius = radius;
        Reshaped();
    }
}

ColliderShape SphereCollider::ShapeAt(const Matrix4x4& matrix) const {
    float lengths[3];
    ColliderShape shape = PlacedShape(matrix, center(), ColliderShape::Kind::Sphere, lengths);
    // Uneven scale can't stretch a sphere, so the largest one counts: radius 0.5 under scales 1, 2
    // and 3 becomes 1.5.
    shape.radius = std::fabs(_radius) * std::max({lengths[0], lengths[1], lengths[2]});
    shape.boundsMin = shape.center - Vector3(shape.radius);
    shape.boundsMax = shape.center + Vector3(shape.radius);
    shape.minWidth = 2.0f * shape.radius;
    return shape;
}

} // namespace engine
