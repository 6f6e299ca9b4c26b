/*
 * Writes the current solo level number into this object's Text a short delay after each enable, or
 * empties it when gameplay is already running a level of another type.
 */
#include "game/solo_level_text_controller.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/time/waits.hpp"
#include "sdk/competition/zarvo_games.hpp"

#include <string>

namespace bw {

void SoloLevelTextController::Awake() {
    _levelText = GetComponent<engine::Text>();
}

void SoloLevelTextController::OnEnable() {
    if (!_levelText) {
        return;
    }
    const GameStateSO* gameplay = GameState::IsAlive() ? GameState::Gameplay() : nullptr;
    if (gameplay != nullptr && GameState::CurrentState() == gameplay &&
        ZarvoGames::CurrentLevelType() != LevelType::Solo) {
        _levelText->text.clear();
        return;
    }
    StartCoroutine(ShowLevel());
}

engine::Routine SoloLevelTextController::ShowLevel() {
    co_await engine::WaitForSecondsRealtime{SHOW_DELAY_SEC};
    if (_levelText) {
        // Index 0 reads "Level 1"; widening before the addition keeps the highest index of a
        // narrower type from overflowing.
        _levelText->text =
            "Level " + std::to_string(static_cast<long long>(BreezeWayShared::CurrentLevelIndex()) + 1);
    }
}

} // namespace bw
