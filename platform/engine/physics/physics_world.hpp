#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/frame_hooks.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/physics/bounds_tree.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/rigid_body.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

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
// the volumes' centres spread most (a body's centres counted by the box that holds them), by the start of
// the moving collider's swept bounds, then by the other's.
//
// The broad phase: fixed volumes live in bounds trees, one per batch that joined together (a chunk of track
// being laid); the few that joined or moved since are tested one by one. A body keeps its colliders in its
// own space, sorted along the axis on which they spread there, and works out again only those that changed
// below it: a body that merely moves costs nothing per collider. The fixed volumes and the other bodies near
// a body are looked up in that space, and only the colliders they may touch get world shapes.
class PhysicsWorld : public PhysicsStepper {
public:
    // Becomes the current world's physics stepper (made through World::Extension).
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void StepPhysics(float fixedDeltaSec) override;
    void OnTreeChanged(GameObject& object) override;

    // The nearest volume along the ray within maxDistance whose layer is in layerMask (of two as near, the
    // one that joined first). Objects on the "Ignore Raycast" layer are never hit; nor are volumes the ray
    // starts inside.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      int layerMask, bool hitTriggers = true);

    // A body moving further than this between two steps has been put somewhere, not swept there.
    float maxSweepDistance = 60.0f;

    std::size_t colliderCount() const { return _colliders.size() - _holes; }
    std::size_t contactCount() const { return _contacts.size(); }
    // How often a fixed volumes' tree was built: when many joined (a chunk of track), not per step.
    std::uint64_t fixedTreeBuilds() const { return _treeBuilds; }

private:
    friend class Collider;
    friend class RigidBody;

    struct Entry {
        Collider* collider;
        const ColliderShape* shape;
        Vector3 motion; // since the previous step (bodies only)
        Bounds swept;
    };
    // A fixed volume in a batch, as it was when the batch's tree was built.
    struct FixedSlot {
        Collider* collider; // nullptr once it left (switched off, moved or changed shape)
        const Transform* transform;
        std::uint64_t stamp;
        std::uint32_t shapeVersion;
        Vector3 center;
    };
    struct FixedBatch {
        std::vector<FixedSlot> slots;
        std::vector<Bounds> bounds;
        BoundsTree tree;
        std::size_t live = 0;
        std::uint64_t builtStep = 0;
        // The nearest transform above all its volumes: while neither it nor anything below it moved, none
        // of the volumes did.
        Ref<const Transform> anchor;
        std::uint64_t anchorWorld = 0;
        std::uint64_t anchorBelow = 0;
        bool reshaped = false; // a volume's shape settings changed
        Bounds centers;        // of its volumes as built
    };
    // A body as this step sees it.
    struct BodyStep {
        RigidBody* body;
        Bounds swept;            // world
        const Matrix4x4* before; // body to world at the previous step
        const Matrix4x4* toBody; // world to body, now (bodies of many colliders)
        float inflation; // how much a body-space ball must grow to hold what a world cube around it holds
        float sweep;     // and how much more for the body's move since the previous step, body space
        bool sweeps;     // it took part in the previous step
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
    static void BodyReshaped(RigidBody& body);
    static void BatchReshaped(void* batch);

    void Compact();
    // Which body each changed collider moves with.
    void Resolve();
    void ResolveTree(GameObject& object);
    void Place(Collider& collider, RigidBody* body);
    void Loosen(Collider& collider);
    void Unplace(Collider& collider);
    // Keeps where a member leaving its body was at the body's last step.
    void RememberLeaving(RigidBody& body, const RigidBody::Member& member);
    bool Registered(const Collider& collider) const;
    static RigidBody* OwnerOf(const Collider& collider);
    std::uint64_t ChangeStep() const { return _inStep ? _step : _step + 1; }

    void RefreshFixed();
    void BuildBatch();
    void Anchor(FixedBatch& batch);
    // Every fixed volume whose bounds overlap `bounds`; with `changedOnly`, those loose or in a batch built
    // this step, which may have moved since the previous one.
    template <class Meet>
    void ForEachFixed(const Bounds& bounds, Meet&& meet, bool changedOnly = false);
    // Keeps the contacts of resting bodies with fixed volumes that have not moved either.
    void KeepRestingContacts();

    // Works out again what changed below the body; false when nothing did.
    bool RefreshMembers(RigidBody& body);
    bool RefreshMember(RigidBody& body, RigidBody::Member& member, std::uint64_t step, bool mayReshape);
    std::uint32_t FrameOf(RigidBody& body, const Transform& parent);
    static void SortMembers(RigidBody& body, int axis);
    BodyStep StepOf(RigidBody& body, const Matrix4x4& now, const Matrix4x4& before, bool sweeps) const;
    void StepBodies();
    template <class Meet>
    void ForEachMember(const BodyStep& step, const Bounds& world, Meet&& meet);
    Entry MemberEntry(const BodyStep& step, const RigidBody::Member& member) const;

    void FindContacts();
    void MeetFixed(const BodyStep& body);
    void MeetBody(const BodyStep& first, const BodyStep& second);
    bool Before(const Entry& x, const Entry& y) const;
    void Consider(const Entry& moving, const Entry& other);
    void Deliver();

    std::vector<Collider*> _colliders; // nullptr where one left, in the order they joined
    std::size_t _holes = 0;
    std::vector<RigidBody*> _bodies;
    std::vector<Ref<GameObject>> _changedTrees;
    std::vector<Ref<Collider>> _unplaced;

    // Fixed volumes are in a batch (built together, each with its tree) or loose: joined or moved since,
    // tested one by one until there are enough of them to make a batch.
    static constexpr std::size_t MOST_LOOSE = 16;
    // Up to this many colliders, a body's are looked up one by one in the world rather than in its own space.
    static constexpr std::size_t FEW_MEMBERS = 4;
    std::vector<std::unique_ptr<FixedBatch>> _batches;
    std::vector<Collider*> _loose;
    std::vector<Entry> _looseEntries; // this step's
    std::vector<const Transform*> _anchorPath;
    std::uint64_t _treeBuilds = 0;
    Bounds _fixedCenters; // this step's, over all fixed volumes
    bool _anyFixed = false;

    std::vector<BodyStep> _stepped; // this step's bodies with members
    std::vector<std::size_t> _sweepOrder;
    std::vector<Contact> _contacts; // touching at the previous step, sorted by key
    std::vector<Contact> _touching; // this step
    std::vector<Found> _found;      // those of this step that were not touching before
    std::vector<Contact> _entered;
    std::vector<Contact> _exited;
    std::uint64_t _step = 0;
    bool _inStep = false;
    std::uint64_t _pass = 0; // of working out the members of a body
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
