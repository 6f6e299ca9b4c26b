/*
 * Moves the current rarity one step left or right on a click, with a listener that is attached
 * only while the component is enabled.
 */
#include "ui/competition/button_mode_change.hpp"

#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void ButtonModeChange::ChangeMode(bool left) {
    int next = static_cast<int>(ZarvoRarity::Current()) + (left ? -1 : 1);
    // The bounds rest on the enum's numbers: 0 or less wraps to Epic, 4 or more to Common, so a
    // rarity numbered 4 would never be selected.
    if (next <= 0) {
        next = static_cast<int>(Rarity::Epic);
    } else if (next >= 4) {
        next = static_cast<int>(Rarity::Common);
    }
    ZarvoRarity::SetRarity(static_cast<Rarity>(next));
}

void ButtonModeChange::Awake() {
    _button = GetComponent<engine::Button>();
}

void ButtonModeChange::OnEnable() {
    if (_button == nullptr) {
        return;
    }
    if (isLeft) {
        _button->onClick.AddListener([this] { ChangeModeLeft(); }, this);
    } else {
        _button->onClick.AddListener([this] { ChangeModeRight(); }, this);
    }
}

void ButtonModeChange::OnDisable() {
    if (_button != nullptr) {
        _button->onClick.RemoveListeners(this);
    }
}

} // namespace bw
