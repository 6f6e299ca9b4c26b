#include "game/cube_controller.hpp"

#include "game/player_stack_controller.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/core/world.hpp"

namespace bw {

namespace {
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layer);
    }
}
} // namespace

void CubeController::Collect(int newLevel, bool animate) {
    level = newLevel;
    _isCollected = true;
    SetLayerRecursively(gameObject(), ignoreRaycastLayer);
    if (engine::RigidBody* body = rb.get()) {
        // Disabled at once so the rider's body carries the cube's volume from the next physics step.
        body->SetEnabled(false);
        engine::Destroy(*body);
    }
    if (engine::GameObject* fx = collectFXContainer.get()) {
        fx->SetActive(animate);
    }
}

void CubeController::HitWall() {
    transform().SetParent(nullptr, true);
    level = 0;
    _hasHitWall = true;
    TellCarrier();
    // Off the stack from now on: its destruction later is no news to the stack.
    carrier = nullptr;
    engine::Destroy(gameObject(), KNOCKED_OFF_LIFETIME_SEC);
}

void CubeController::Kill() {
    transform().SetParent(nullptr, true);
    // Told now and again once the cube is gone at the end of the frame.
    TellCarrier();
    engine::Destroy(gameObject());
}

void CubeController::OnDestroy() {
    TellCarrier();
}

void CubeController::TellCarrier() const {
    if (PlayerStackController* stack = carrier.get()) {
        stack->CubeLeft();
    }
}

} // namespace bw
