#include "ui/pause_menu.hpp"

#include "flow/game_state.hpp"
#include "flow/zarvo_game_manager.hpp"

namespace bw {

void PauseMenu::Awake() {
    if (!popup) {
        popup = GetComponent<PopupController>();
    }
    if (resumeButton) {
        resumeButton->onClick.AddListener([] { Resume(); }, this);
    }
    if (homeButton) {
        homeButton->onClick.AddListener([] { GoHome(); }, this);
    }
    _subscription = engine::Application::SubscribePauseChanged([this](bool paused) { Follow(paused); });
    if (engine::Application::isPaused()) {
        Follow(true);
    }
}

void PauseMenu::OnDestroy() {
    engine::Application::UnsubscribePauseChanged(_subscription);
}

void PauseMenu::Follow(bool paused) {
    if (!popup) {
        return;
    }
    if (paused) {
        popup->Show();
    } else if (popup->IsOpen()) {
        popup->Hide();
    }
}

void PauseMenu::Resume() {
    engine::Application::SetPaused(false);
}

void PauseMenu::GoHome() {
    engine::Application::SetPaused(false);
    GameStateSO* home = GameState::ZarvoPlay();
    GameStateSO* current = GameState::CurrentState();
    if (home == nullptr || current == home) {
        return;
    }
    // Leaving the end screen rebuilds the level by itself; a level left while it is played (or counted
    // down) is rebuilt here, once the state machine has let it go.
    const bool inLevel =
        current != nullptr && (current == GameState::Pregame() || current == GameState::Gameplay());
    GameState::SetState(home);
    if (inLevel && GameState::CurrentState() == home) {
        ZarvoGameManager::ReturnToHome();
    }
}

} // namespace bw
