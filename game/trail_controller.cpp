/*
 * Switches a TrailRenderer on and off with the run and recolours it when the rarity changes. Awake
 * caches the renderer, and OnEnable and OnDisable add and remove the same four handlers on static
 * events. The handlers do nothing when the object has no renderer.
 */
#include "game/trail_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"

namespace bw {

void TrailController::Awake() {
    _trail = GetComponent<engine::TrailRenderer>();
}

void TrailController::OnEnable() {
    BreezeWayShared::OnPlayerDied.Add(Action::Bind<&TrailController::OnDie>(this));
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&TrailController::OnStart>(this));
    ZarvoGameManager::OnReturnToHome.Add(Action::Bind<&TrailController::OnReset>(this));
    ZarvoRarityManager::OnRarityChanged.Add(
        Delegate<void(Rarity)>::Bind<&TrailController::ChangeTrailColors>(this));
}

// Each Remove rebuilds the target that OnEnable added, so a handler added there needs its twin
// here, or the event keeps a pointer to this component.
void TrailController::OnDisable() {
    BreezeWayShared::OnPlayerDied.Remove(Action::Bind<&TrailController::OnDie>(this));
    ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&TrailController::OnStart>(this));
    ZarvoGameManager::OnReturnToHome.Remove(Action::Bind<&TrailController::OnReset>(this));
    ZarvoRarityManager::OnRarityChanged.Remove(
        Delegate<void(Rarity)>::Bind<&TrailController::ChangeTrailColors>(this));
}

void TrailController::ChangeTrailColors(Rarity rarity) {
    if (_trail == nullptr) {
        return;
    }
    switch (rarity) {
    case Rarity::Epic:
        _trail->colorGradient = trailEpicGradient;
        break;
    case Rarity::Limited:
        _trail->colorGradient = trailLimitedGradient;
        break;
    // Any rarity without a case of its own gets the common gradient.
    default:
        _trail->colorGradient = trailCommonGradient;
        break;
    }
}

void TrailController::OnStart() {
    if (_trail != nullptr) {
        _trail->emitting = true;
    }
}

// Stops new points but leaves the drawn trail in place; erasing it is left to OnReset.
void TrailController::OnDie() {
    if (_trail != nullptr) {
        _trail->emitting = false;
    }
}

// A run left before its end stops emitting here.
void TrailController::OnReset() {
    if (_trail != nullptr) {
        _trail->emitting = false;
        _trail->Clear();
    }
}

} // namespace bw
