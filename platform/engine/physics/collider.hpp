#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <cstdint>

namespace engine {

class RigidBody;

// A box or sphere in the object's space, in world space at the current transform.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center;      // world
    Vector3 axes[3];     // world, unit length (boxes)
    Vector3 halfExtents; // along the axes (boxes)
    float radius = 0.0f; // spheres
    Vector3 boundsMin;   // world-aligned bounds
    Vector3 boundsMax;
    float minWidth = 0.0f; // the thinnest width across the shape, for sweeping
};

// A volume that takes part in trigger contacts and ray casts while it is active and enabled. Contacts need
// a trigger on one side and a rigid body (on the collider's object or one of its parents) on at least one.
class Collider : public Component {
    Vector3 _center; // declared first: the settings below name it

public:
    Collider() : Component(Kind::Collider) {}
    // A copy takes the settings, not the place in a physics world.
    Collider(const Collider& other) : Component(other), _center(other._center), isTrigger(other.isTrigger) {}
    Collider& operator=(const Collider&) = delete;

    bool isTrigger = false;

    // In the object's space.
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The nearest rigid body on this object or its parents, or nullptr for a fixed volume.
    RigidBody* attachedRigidbody() const;
    // World-space shape at the transform's current values.
    ColliderShape WorldShape() const { return ShapeAt(transform().localToWorldMatrix()); }
    // The same, kept until the transform or the shape's settings change (the physics step's view).
    const ColliderShape& CachedWorldShape();

    static constexpr auto Settings =
        MakeSettings(Setting("isTrigger", &Collider::isTrigger), Setting("center", &Collider::_center));

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape placed by `matrix` (the object's space to another, the world's or a body's).
    virtual ColliderShape ShapeAt(const Matrix4x4& matrix) const = 0;
    // After a change of the shape's own settings (centre, size, radius).
    void Reshaped();

private:
    friend class PhysicsWorld;
    ColliderShape _shape;
    std::uint64_t _shapeStamp = 0; // the transform's world stamp at _shape (0 before any: stamps start at 1)
    std::uint32_t _shapeVersion = 0; // counts the changes of the shape's settings
    std::uint32_t _shapeVersionAtShape = 0;
    std::size_t _slot = 0;      // index in the physics world's list
    std::uint32_t _serial = 0;  // changes each time it joins, so a re-enabled collider starts new contacts
    RigidBody* _body = nullptr; // the body it moves with, nullptr for a fixed volume (once placed)
    std::size_t _placeSlot = 0; // index in its body's members, in its fixed batch or in the loose volumes
    void* _batch = nullptr;     // the fixed batch it is in (else loose or a body's)
    bool _placed = false;
    std::uint64_t _bodyStep = 0; // the last step it moved with a body, when it left that body
    Vector3 _previousCenter;     // where it was then, world
};

class BoxCollider : public Collider {
    Vector3 _size = Vector3::one();

public:
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& size);

    static constexpr auto Settings =
        std::tuple_cat(Collider::Settings, MakeSettings(Setting("size", &BoxCollider::_size)));

protected:
    ColliderShape ShapeAt(const Matrix4x4& matrix) const override;
};

class SphereCollider : public Collider {
    float _radius = 0.5f;

public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    static constexpr auto Settings =
        std::tuple_cat(Collider::Settings, MakeSettings(Setting("radius", &SphereCollider::_radius)));

protected:
    ColliderShape ShapeAt(const Matrix4x4& matrix) const override;
};

} // namespace engine
