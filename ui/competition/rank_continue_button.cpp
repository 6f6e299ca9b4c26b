/*
 * Allows one click per enabling: the click drops this component's listeners and disables the
 * button before changing the state, and OnEnable makes it clickable again.
 */
#include "ui/competition/rank_continue_button.hpp"

#include "flow/game_state.hpp"

namespace bw {

void RankContinueButton::OnEnable() {
    OwnButtonClick::OnEnable();
    if (_button != nullptr) {
        _button->interactable = true;
    }
}

void RankContinueButton::OnClick() {
    if (_button != nullptr) {
        _button->onClick.RemoveListeners(this);
        _button->interactable = false;
    }
    GameState::SetState(GameState::ZarvoCompete());
}

} // namespace bw
