/*
 * Adds a click listener on waking; the popup is read at the click, so later changes count.
 */
#include "ui/open_popup_button.hpp"

#include "platform/engine/ui/button.hpp"
#include "ui/popup_singleton.hpp"

namespace bw {

void OpenPopupButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { PopupSingleton::Show(popup); }, this);
    }
}

} // namespace bw
