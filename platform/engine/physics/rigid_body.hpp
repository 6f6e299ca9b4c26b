#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/physics/bounds_tree.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Transform;

// Marks a moving body: its colliders and those of its children meet the other volumes, including the
// thin ones it passes between two physics steps. Its motion comes from its transform (no forces).
class RigidBody : public Component {
public:
    RigidBody() : Component(Kind::RigidBody) {}
    RigidBody(const RigidBody& other) : Component(other), detectCollisions(other.detectCollisions) {}
    RigidBody& operator=(const RigidBody&) = delete;

    bool detectCollisions = true;

    static constexpr auto Settings = MakeSettings(Setting("detectCollisions", &RigidBody::detectCollisions));

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    static constexpr std::uint32_t NO_FRAME = ~0u;

    // A collider moving with the body, as the body's own space sees it: only what changed below the body is
    // worked out again, so a body that merely moves costs nothing per collider.
    struct Member {
        Collider* collider;
        const Transform* transform; // the collider's
        Vector3 center;             // body space
        Vector3 previousCenter;     // before it last moved (see movedStep)
        float reach = 0.0f;         // radius of a ball around the centre that holds the shape, body space
        float previousReach = 0.0f;
        Vector3 offset;                 // where the shape's centre sits beyond the transform's, body space
        std::uint32_t frame = NO_FRAME; // its parent's, in _frames
        std::uint32_t frameVersion = 0;
        std::uint32_t frameTurnVersion = 0;
        std::uint64_t turnStamp = 0; // of the collider's transform
        std::uint64_t ownStamp = 0;
        std::uint32_t shapeVersion = 0;
        std::uint64_t joinedStep = 0;
        std::uint64_t movedStep = 0; // the step before which it last moved; previousCenter holds for it
        bool fresh = true;           // nothing worked out yet
        // Came from another body that had it at the previous step: it sweeps from where it was there.
        bool arrives = false;
        Vector3 arrivedFrom; // world
        // Its motion and swept world bounds, worked out once in the step they are for.
        mutable std::uint64_t sweptStep = 0;
        mutable Vector3 motion;
        mutable Bounds swept;
    };

    // The space of a parent of members, as the body sees it: members under one parent share it.
    struct Frame {
        const Transform* parent;
        Matrix4x4 toBody{1.0f};
        std::uint64_t chainStamp = 0;  // of the transforms from the parent up to the body
        std::uint32_t version = 0;     // changes with toBody
        std::uint32_t turnVersion = 0; // changes with its turn and scale alone
        std::uint64_t checkedPass = 0;
    };
    static constexpr std::size_t MOST_FRAMES = 64;

    std::vector<Member> _members; // sorted by their centres along _axis
    std::vector<Frame> _frames;
    std::vector<Collider*> _arrivals; // members that arrived from another body, for arrivalStep
    std::uint64_t _arrivalStep = 0;
    bool _registered = false;
    bool _detected = false;         // detectCollisions as the physics world last saw it
    bool _changed = true;           // members joined, left or changed shape since they were last worked out
    int _axis = 1;                  // body space, along which its members' centres spread most
    std::uint64_t _seenStamp = 0;   // the transform's descendant stamp when its members were last worked out
    std::uint64_t _lastStep = 0;    // the last step it took part in
    std::uint64_t _lastStamp = 0;   // its transform's world stamp then
    int _stillSteps = 0;            // steps in a row it has not moved, nor its members in it
    std::uint64_t _restingStep = 0; // the step it rests in: still for two steps, so its contacts hold
    Matrix4x4 _matrix{1.0f};        // body to world at that step
    Bounds _bodyBounds;             // every member's ball, now and before it moved, body space
    Bounds _centers;                // the members' centres, body space
    float _span = 0.0f;             // the longest move of a centre since the last step
    float _mostReach = 0.0f;
};

} // namespace engine
