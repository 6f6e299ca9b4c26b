/*
 * Shows an on/off value as a sprite, a colour or both, and flips it on click. OnClick only writes
 * the value; the look and the events follow from its change notice, so a change from elsewhere has
 * the same effect.
 */
#include "ui/toggle_button.hpp"

#include "platform/engine/ui/button.hpp"

namespace bw {

void ToggleButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { OnClick(); }, this);
    }
    if (value) {
        value->AddOnChange(Action::Bind<&ToggleButton::OnValueChange>(this));
    }
    // Shows the starting value without firing the on or off events, which are for changes.
    Apply();
}

void ToggleButton::OnDestroy() {
    if (value) {
        value->RemoveOnChange(Action::Bind<&ToggleButton::OnValueChange>(this));
    }
}

void ToggleButton::OnClick() {
    if (value) {
        value->SetValue(!value->v());
    }
}

void ToggleButton::OnValueChange() {
    Apply();
    (IsOn() ? onEvents : offEvents).Invoke();
}

void ToggleButton::Apply() {
    const bool on = IsOn();
    if ((changingType == Change::Sprite || changingType == Change::Both) && changingSpriteImage) {
        changingSpriteImage->sprite = on ? onSprite : offSprite;
    }
    if ((changingType == Change::Color || changingType == Change::Both) && changingColorImage) {
        changingColorImage->color = on ? onColor : offColor;
    }
}

} // namespace bw
