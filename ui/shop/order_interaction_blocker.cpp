/*
 * Locks the shop and runs the loader from the moment a child order button starts an order until it
 * fails or is confirmed. Start adds the listeners under this object as their owner, and OnDestroy
 * removes them by that owner.
 */
#include "ui/shop/order_interaction_blocker.hpp"

#include "platform/engine/core/game_object.hpp"
#include "ui/shop/zarvo_order_button.hpp"

namespace bw {

void OrderInteractionBlocker::Awake() {
    // Fetched this early because OnEnable already uses it, through HideLoader.
    _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void OrderInteractionBlocker::Start() {
    // The flag takes in inactive buttons too; buttons added after Start are not listened to.
    for (ZarvoOrderButton* button : gameObject().GetComponentsInChildren<ZarvoOrderButton>(true)) {
        button->OnOrderInitialized.AddListener([this] { ShowLoader(); }, this);
        button->OnOrderFailed.AddListener([this] { HideLoader(); }, this);
        button->OnOrderConfirmed.AddListener([this](const Order&) { HideLoader(); }, this);
        _buttons.emplace_back(button);
    }
}

void OrderInteractionBlocker::OnDestroy() {
    for (const engine::Ref<ZarvoOrderButton>& button : _buttons) {
        // A button may be gone before this object is.
        if (button) {
            button->OnOrderInitialized.RemoveListeners(this);
            button->OnOrderFailed.RemoveListeners(this);
            button->OnOrderConfirmed.RemoveListeners(this);
        }
    }
}

void OrderInteractionBlocker::ShowLoader() {
    if (_canvasGroup != nullptr) {
        _canvasGroup->interactable = false;
    }
    if (loader) {
        loader->Show();
    }
}

void OrderInteractionBlocker::HideLoader() {
    if (_canvasGroup != nullptr) {
        _canvasGroup->interactable = true;
    }
    if (loader) {
        loader->Hide();
    }
}

} // namespace bw
