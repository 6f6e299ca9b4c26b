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
public:
    Collider() : Component(Kind::Collider) {}

    bool isTrigger = false;
    Vector3 center; // in the object's space

    // The nearest rigid body on this object or its parents, or nullptr for a fixed volume.
    RigidBody* attachedRigidbody() const;
    // World-space shape at the transform's current values.
    virtual ColliderShape WorldShape() const = 0;
    // The same, kept until the transform or the shape's settings change (the physics step's view).
    const ColliderShape& CachedWorldShape();

    static constexpr auto Settings =
        MakeSettings(Setting("isTrigger", &Collider::isTrigger), Setting("center", &Collider::center));

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape's own settings (size or radius), to notice when they change.
    virtual Vector3 Dimensions() const = 0;

private:
    friend class PhysicsWorld;
    ColliderShape _shape;
    Matrix4x4 _shapeMatrix{0.0f};
    Vector3 _shapeCenter;
    Vector3 _shapeDimensions;
    bool _shapeValid = false;
    std::size_t _slot = 0;      // index in the physics world's list
    std::uint32_t _serial = 0;  // changes each time it joins, so a re-enabled collider starts new contacts
    RigidBody* _body = nullptr; // the body it moves with, nullptr for a fixed volume (once placed)
    std::size_t _placeSlot = 0; // index in its body's list, in the fixed volumes' tree or in the loose ones
    bool _placed = false;
    bool _inTree = false;        // a fixed volume in the tree (else loose)
    std::uint64_t _bodyStep = 0; // the last step it moved with a body
    Vector3 _previousCenter;     // at that step, for sweeping
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    ColliderShape WorldShape() const override;

    static constexpr auto Settings =
        std::tuple_cat(Collider::Settings, MakeSettings(Setting("size", &BoxCollider::size)));

protected:
    Vector3 Dimensions() const override { return size; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;

    static constexpr auto Settings =
        std::tuple_cat(Collider::Settings, MakeSettings(Setting("radius", &SphereCollider::radius)));

protected:
    Vector3 Dimensions() const override { return {radius, 0.0f, 0.0f}; }
};

} // namespace engine
