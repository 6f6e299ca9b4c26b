#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

#include <vector>

namespace engine {

class Collider;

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
    std::vector<Collider*> _members; // the colliders moving with it, in the broad phase's sweep order
    bool _registered = false;
    bool _detected = false; // detectCollisions as the physics world last saw it
    int _axis = -1;         // along which its colliders spread most, at the last step
};

} // namespace engine
