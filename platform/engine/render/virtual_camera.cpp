/*
 * Registers enabled virtual cameras with their world and computes the pose each one wants.
 * Position is settled first from the follow target, then rotation from the look-at target; without
 * a target, the camera's own transform supplies that part.
 */
#include "platform/engine/render/virtual_camera.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {
namespace {

long s_activations = 0;

// Keeps only the turn about the vertical axis. A target facing straight up or down has no heading,
// so world forward stands in.
Quaternion Heading(const Quaternion& rotation) {
    Vector3 forward = rotation * glm::vec3(Vector3::forward());
    forward.y = 0.0f;
    return Quaternion::LookRotation(forward.sqrMagnitude() > 0.0f ? forward : Vector3::forward());
}

} // namespace

void VirtualCamera::OnEnable() {
    _activationOrder = ++s_activations;
    // The registry is remembered so that OnDisable() removes the camera from the same list it
    // joined.
    _registry = &World::Current().Extension<LiveVirtualCameras>();
    _registry->_cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
    if (_registry != nullptr) {
        std::erase(_registry->_cameras, this);
        _registry = nullptr;
    }
}

CameraPose VirtualCamera::Pose() const {
    CameraPose pose{transform().position(), transform().rotation(), fieldOfView};
    if (const Transform* target = follow.get()) {
        Vector3 offset = followStage.followOffset;
        // WorldSpace uses the offset unrotated, so the camera does not swing round when the target
        // turns.
        switch (followStage.bindingMode) {
        case BindingMode::WorldSpace:
            break;
        case BindingMode::LockToTarget:
            offset = target->rotation() * glm::vec3(offset);
            break;
        case BindingMode::LockToTargetWithWorldUp:
            offset = Heading(target->rotation()) * glm::vec3(offset);
            break;
        }
        pose.position = target->position() + offset;
    }
    if (const Transform* target = lookAt.get()) {
        const Vector3 aimPoint =
            target->position() + target->rotation() * glm::vec3(aimStage.trackedObjectOffset);
        // Measured from the position after following, so this step must come second.
        const Vector3 toAim = aimPoint - pose.position;
        // A zero vector has no direction; the camera then keeps its transform's rotation.
        if (toAim.sqrMagnitude() > 0.0f) {
            pose.rotation = Quaternion::LookRotation(toAim);
        }
    }
    return pose;
}

} // namespace engine
