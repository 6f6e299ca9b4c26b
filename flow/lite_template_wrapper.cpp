#include "flow/lite_template_wrapper.hpp"

#include "flow/game_state.hpp"
#include "flow/zarvo_game_manager.hpp"

namespace bw {

void LiteTemplateWrapper::OnEnable() {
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

// The static event would otherwise keep calling into a destroyed component.
void LiteTemplateWrapper::OnDestroy() {
    ZarvoGameManager::OnLevelEndWithScore.Remove(
        ActionOf<int>::Bind<&LiteTemplateWrapper::ShowEndScreen>(this));
}

void LiteTemplateWrapper::ShowEndScreen(int score) {
    SetScore(score);
    GameState::SetState(GameState::ZarvoEndGame());
}

void LiteTemplateWrapper::ReturnToHome() {
    ZarvoGameManager::ReturnToHome();
    SetScore(0);
}

void LiteTemplateWrapper::SetScore(int score) {
    if (scoreVar) {
        scoreVar->SetValue(score);
    }
}

} // namespace bw
