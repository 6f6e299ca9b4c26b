/*
 * Connects game states, level events and the score variable. Rarity forwarding follows the enabled
 * flag, while the state and level hooks are added only on the first enable. A finished level then
 * flows through ShowEndScreen, and leaving the end screen flows through ReturnToHome.
 */
#include "flow/lite_template_wrapper.hpp"

#include "flow/game_state.hpp"
#include "flow/zarvo_game_manager.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"

namespace bw {

namespace {
// Adding and removing use this one constant, so OnDisable names the same callback that OnEnable
// registered.
const ActionOf<Rarity> FORWARD_RARITY =
    ActionOf<Rarity>::Function(&ZarvoRarityManager::OnRarityChange, "OnRarityChange");
} // namespace

void LiteTemplateWrapper::OnEnable() {
    ZarvoRarity::OnRarityChanged.Add(FORWARD_RARITY);
    if (_wired) {
        return;
    }
    _wired = true;
    if (GameStateSO* gameplay = GameState::Gameplay()) {
        gameplay->AddOnEnter(Action::Function(&ZarvoGameManager::StartLevel, "StartLevel"));
    }
    ZarvoGameManager::OnLevelEndWithScore.Add(ActionOf<int>::Bind<&LiteTemplateWrapper::ShowEndScreen>(this));
    if (GameStateSO* endGame = GameState::ZarvoEndGame()) {
        endGame->AddOnExit(Action::Bind<&LiteTemplateWrapper::ReturnToHome>(this));
    }
}

void LiteTemplateWrapper::OnDisable() {
    ZarvoRarity::OnRarityChanged.Remove(FORWARD_RARITY);
}

// The static event would otherwise keep calling into a destroyed component.
void LiteTemplateWrapper::OnDestroy() {
    ZarvoGameManager::OnLevelEndWithScore.Remove(
        ActionOf<int>::Bind<&LiteTemplateWrapper::ShowEndScreen>(this));
}

void LiteTemplateWrapper::ShowEndScreen(int score) {
    // The score is stored before the state change, so callbacks run on entering the end screen can
    // read it.
    SetScore(score);
    GameState::SetState(GameState::ZarvoEndGame());
}

void LiteTemplateWrapper::ReturnToHome() {
    ZarvoGameManager::ReturnToHome();
    // Cleared last, so the finished level's score is still in the variable while the return home
    // is carried out.
    SetScore(0);
}

void LiteTemplateWrapper::SetScore(int score) {
    if (scoreVar) {
        scoreVar->SetValue(score);
    }
}

} // namespace bw
