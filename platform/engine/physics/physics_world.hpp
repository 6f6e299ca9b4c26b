#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/frame_hooks.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/physics/bounds_tree.hpp"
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
// steps. Fixed volumes never meet each other, nor do the colliders of one body. A collider pair reports one
// enter when it starts touching and one exit when it stops; disabling or destroying a collider ends its
// contacts silently. Contacts that start in one step are reported in sweep order: along the axis on which
// the volumes spread most, by the start of the moving collider's swept bounds, then by the other's.
//
// The broad phase: fixed volumes live in a bounds tree built when many have joined (a chunk of track being
// laid); the few that joined or moved since are tested one by one. Each body's swept bounds are queried
// against them, and within a body its
// colliders are kept sorted along their own axis of spread, so a tall stack costs a binary search per
// volume it meets. Bodies meet each other where their swept bounds overlap.
class PhysicsWorld : public PhysicsStepper {
public:
    // Becomes the current world's physics stepper (made through World::Extension).
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void StepPhysics(float fixedDeltaSec) override;
    void OnTreeChanged(GameObject& object) override;

    // The nearest volume along the ray within maxDistance whose layer is in layerMask. Objects on the
    // "Ignore Raycast" layer are never hit; nor are volumes the ray starts inside.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      int layerMask, bool hitTriggers = true) const;

    // A body moving further than this between two steps has been put somewhere, not swept there.
    float maxSweepDistance = 60.0f;

    std::size_t colliderCount() const { return _colliders.size() - _holes; }
    std::size_t contactCount() const { return _contacts.size(); }
    // How often the fixed volumes' tree was built: when many joined (a chunk of track), not per step.
    std::uint64_t fixedTreeBuilds() const { return _treeBuilds; }

private:
    friend class Collider;
    friend class RigidBody;

    struct Entry {
        Collider* collider;
        RigidBody* body;
        const ColliderShape* shape;
        Vector3 motion; // since the previous step (bodies only)
        Bounds swept;
    };
    // One body's colliders among the moving entries of a step, sorted along `axis`.
    struct BodyEntries {
        RigidBody* body;
        std::size_t begin;
        std::size_t end;
        Bounds swept;
        int axis;
        float widest; // the longest swept extent along `axis`
    };
    struct Contact {
        std::uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        friend bool operator<(const Contact& x, const Contact& y) { return x.key < y.key; }
    };
    // Where a contact found in this step stands in sweep order.
    struct Found {
        float aStart;
        std::uint32_t aSerial;
        float bStart;
        std::uint32_t bSerial;
        std::size_t contact; // in _touching
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    void Compact();
    // Which body each changed collider moves with.
    void Resolve();
    void ResolveTree(GameObject& object);
    void Place(Collider& collider, RigidBody* body);
    void Loosen(Collider& collider);
    void Unplace(Collider& collider);
    bool Registered(const Collider& collider) const;
    static RigidBody* OwnerOf(const Collider& collider);
    void RefreshFixed();
    void BuildFixedTree();
    void BuildMoving();
    int SortBody(RigidBody& body, std::size_t begin, std::size_t end);
    void FindContacts();
    void MeetFixed(const BodyEntries& body);
    void MeetBody(const BodyEntries& first, const BodyEntries& second);
    template <class Meet>
    void ForEachNear(const BodyEntries& body, const Bounds& bounds, Meet&& meet) const;
    bool Before(const Entry& x, const Entry& y) const;
    void Consider(const Entry& moving, const Entry& other);
    void Deliver();

    std::vector<Collider*> _colliders; // nullptr where one left, in the order they joined
    std::size_t _holes = 0;
    std::vector<RigidBody*> _bodies;
    std::vector<Ref<GameObject>> _changedTrees;
    std::vector<Ref<Collider>> _unplaced;

    // Fixed volumes are in the tree as of its last build (nullptr where one left or moved since) or loose:
    // joined or moved since, tested one by one until there are enough of them to build the tree again.
    static constexpr std::size_t MOST_LOOSE = 16;
    std::vector<Entry> _fixedEntries;
    std::vector<Entry> _previousEntries; // the build's scratch
    std::size_t _leftTree = 0;
    std::vector<Bounds> _fixedBounds; // handed to the tree
    BoundsTree _fixedTree;
    std::vector<Collider*> _loose;
    std::vector<Entry> _looseEntries; // this step's
    std::uint64_t _treeBuilds = 0;
    Vector3 _fixedCentersMin; // this step's, over all fixed volumes
    Vector3 _fixedCentersMax;
    bool _anyFixed = false;

    std::vector<Entry> _moving; // this step's body colliders, body by body
    std::vector<BodyEntries> _movingBodies;
    std::vector<Contact> _contacts; // touching at the previous step, sorted by key
    std::vector<Contact> _touching; // this step
    std::vector<Found> _found;      // those of this step that were not touching before
    std::vector<Contact> _entered;
    std::vector<Contact> _exited;
    std::uint64_t _step = 0;
    std::uint32_t _nextSerial = 1;
    int _axis = 0; // of this step's sweep order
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
