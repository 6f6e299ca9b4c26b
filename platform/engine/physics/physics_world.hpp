#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/frame_hooks.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/physics/collider.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// The volumes of one world and their trigger contacts, found at each fixed step. A body's colliders are
// swept from where they were at the previous step, so a fast body meets thin volumes it passed between two
// steps. Fixed volumes never meet each other. A collider pair reports one enter when it starts touching and
// one exit when it stops; disabling or destroying a collider ends its contacts silently.
class PhysicsWorld : public PhysicsStepper {
public:
    // Becomes the current world's physics stepper (made through World::Extension).
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void StepPhysics(float fixedDeltaSec) override;

    // The nearest volume along the ray within maxDistance whose layer is in layerMask. Objects on the
    // "Ignore Raycast" layer are never hit; nor are volumes the ray starts inside.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      int layerMask, bool hitTriggers = true) const;

    // A body moving further than this between two steps has been put somewhere, not swept there.
    float maxSweepDistance = 60.0f;

    std::size_t colliderCount() const { return _colliders.size() - _holes; }
    std::size_t contactCount() const { return _contacts.size(); }

private:
    friend class Collider;
    friend class RigidBody;

    struct Entry {
        Collider* collider;
        RigidBody* body;
        const ColliderShape* shape;
        Vector3 motion; // since the previous step (bodies only)
        Vector3 sweptMin;
        Vector3 sweptMax;
    };
    struct Contact {
        std::uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        friend bool operator<(const Contact& x, const Contact& y) { return x.key < y.key; }
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    void Compact();
    void StampBodies();
    void StampTree(GameObject& object, RigidBody& body);
    void BuildEntries();
    void SortEntries();
    void FindContacts();
    void Consider(const Entry& moving, const Entry& other);
    void Deliver();

    std::vector<Collider*> _colliders; // nullptr where one left; kept in the broad phase's sorted order
    std::size_t _holes = 0;
    std::vector<RigidBody*> _bodies;
    std::vector<Entry> _entries;
    std::vector<Contact> _contacts; // touching at the previous step, sorted by key
    std::vector<Contact> _touching; // this step
    std::vector<Contact> _entered;
    std::vector<Contact> _exited;
    std::uint64_t _step = 0;
    std::uint32_t _nextSerial = 1;
    int _axis = -1;
};

// Physics queries on the current world.
class Physics {
public:
    static constexpr int ALL_LAYERS = -1;
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << Layers::IGNORE_RAYCAST);

    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = DEFAULT_RAYCAST_LAYERS);
    static PhysicsWorld& world();
};

} // namespace engine
