/*
 * Switches one optional object on or off by subscribing to state changes at start. States that are
 * not configured are skipped, and the object keeps its present visibility until the first
 * subscribed transition.
 */
#include "flow/game_element_activator.hpp"

#include "flow/game_state.hpp"

namespace bw {

void GameElementActivator::Start() {
    const Action activate = Action::Bind<&GameElementActivator::ActivateElements>(this);
    const Action deactivate = Action::Bind<&GameElementActivator::DeactivateElements>(this);
    for (GameStateSO* state : {GameState::ZarvoPlay(), GameState::Pregame()}) {
        if (state != nullptr) {
            state->AddOnEnter(activate);
        }
    }
    for (GameStateSO* state : {GameState::ZarvoShop(), GameState::ZarvoPrizes(), GameState::ZarvoCompete(),
                               GameState::ZarvoRank()}) {
        if (state != nullptr) {
            state->AddOnEnter(deactivate);
        }
    }
    if (GameStateSO* endGame = GameState::ZarvoEndGame()) {
        // Hooked on exit, unlike the states above, so entering the end screen leaves the elements
        // as they are.
        endGame->AddOnExit(deactivate);
    }
}

void GameElementActivator::ActivateElements() {
    if (elements) {
        elements->SetActive(true);
    }
}

void GameElementActivator::DeactivateElements() {
    if (elements) {
        elements->SetActive(false);
    }
}

} // namespace bw
