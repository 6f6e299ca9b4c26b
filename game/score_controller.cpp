/*
 * Connects the static score to two game-wide events in Start and disconnects it in OnDestroy. The
 * handlers are static functions bound to no instance, so the score itself outlives the component.
 */
#include "game/score_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"

namespace bw {

namespace {
const Action ResetHandler = Action::Function(&ScoreController::ResetScore, "ResetScore");
const Delegate<void(const CoinEventData&)> AddHandler =
    Delegate<void(const CoinEventData&)>::Function(&ScoreController::AddOneToScore, "AddOneToScore");
} // namespace

void ScoreController::AddOneToScore(const CoinEventData&) {
    Score += 1;
}

void ScoreController::Start() {
    ZarvoGameManager::OnReturnToHome.Add(ResetHandler);
    BreezeWayShared::OnCoinCollected.Add(AddHandler);
    _subscribed = true;
}

void ScoreController::OnDestroy() {
    // A component destroyed before its Start has added no handlers and removes none.
    if (_subscribed) {
        ZarvoGameManager::OnReturnToHome.Remove(ResetHandler);
        BreezeWayShared::OnCoinCollected.Remove(AddHandler);
    }
}

} // namespace bw
