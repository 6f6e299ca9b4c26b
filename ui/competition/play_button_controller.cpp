/*
 * Shows the play button with a delayed pop-in and starts a solo level when it is clicked. The
 * button can't be clicked from the moment PopIn runs until its animation starts, and a click
 * disables it again, so one showing starts at most one level.
 */
#include "ui/competition/play_button_controller.hpp"

#include "sdk/account/zarvo_auth.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "ui/competition/button_pop.hpp"
#include "ui/popup_singleton.hpp"

namespace bw {

void PlayButtonController::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button != nullptr) {
        _button->onClick.AddListener([this] { OnClick(); }, this);
    }
}

void PlayButtonController::OnEnable() {
    if (ZarvoAuth::IsLogged()) {
        ZarvoRarity::SetRarity(Rarity::Common);
    } else {
        ZarvoRarity::SetRarity(Rarity::Practice);
        PopupSingleton::Show(Popup::SignIn);
    }
    PopIn();
}

void PlayButtonController::PopIn() {
    if (_button != nullptr) {
        _button->interactable = false;
    }
    // Captures a Ref and tests it, because the button may be gone once the delay has passed.
    ButtonPop::In(transform(), POP_DELAY_SEC).OnStart([button = engine::Ref<engine::Button>(_button)] {
        if (button) {
            button->interactable = true;
        }
    });
}

void PlayButtonController::OnClick() {
    if (_button != nullptr) {
        _button->interactable = false;
    }
    ButtonPop::Out(transform());
    ZarvoGames::StartSoloLevel();
}

} // namespace bw
