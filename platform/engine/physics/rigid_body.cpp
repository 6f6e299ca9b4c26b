/*
 * Registers the body with the current world's PhysicsWorld when it is enabled and takes it out
 * when disabled.
 */
#include "platform/engine/physics/rigid_body.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace engine {

void RigidBody::OnEnable() {
    World::Current().Extension<PhysicsWorld>().Add(*this);
}

void RigidBody::OnDisable() {
    World::Current().Extension<PhysicsWorld>().Remove(*this);
}

} // namespace engine
