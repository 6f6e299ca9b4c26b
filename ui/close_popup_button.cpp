/*
 * Links this object's button to PopupSingleton::Hide, reading the popup setting at the time of the
 * click.
 */
#include "ui/close_popup_button.hpp"

#include "platform/engine/ui/button.hpp"
#include "ui/popup_singleton.hpp"

namespace bw {

void ClosePopupButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { PopupSingleton::Hide(popup); }, this);
    }
}

} // namespace bw
