/*
 * Turns the first touch by an object with the player's tag into one pickup: the animation is
 * triggered, a coin event is raised at the zip's world position and the object is destroyed after
 * a delay.
 */
#include "game/in_game_zip_controller.hpp"

#include "game/breeze_way_shared.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/collider.hpp"

namespace bw {

namespace {
const int GetT = engine::Animator::StringToHash("get");
} // namespace

void InGameZipController::Start() {
    _collected = false;
}

void InGameZipController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(playerTag)) {
        Collect();
    }
}

void InGameZipController::Collect() {
    // The rider's volumes may touch it more than once: it counts once.
    if (_collected) {
        return;
    }
    // Set before the event is raised, so a handler that calls Collect again returns at once.
    _collected = true;
    if (animator) {
        animator->SetTrigger(GetT);
    }
    BreezeWayShared::OnCoinCollected.Raise(
        CoinEventData{}.WithWorldPosition(transform().position()).WithInitialScale(PICKUP_ICON_SCALE));
    engine::Destroy(gameObject(), DESTROY_DELAY_SEC);
}

} // namespace bw
