/*
 * Enters the body in the current world's PhysicsWorld when it is enabled and removes it when
 * disabled.
 */
#include "platform/engine/rigid_body.hpp"

#include "platform/engine/physics_world.hpp"
#include "platform/engine/world.hpp"

namespace engine {

void RigidBody::OnEnable() {
    World::Current().Extension<PhysicsWorld>().Add(*this);
}

void RigidBody::OnDisable() {
    World::Current().Extension<PhysicsWorld>().Remove(*this);
}

} // namespace engine
