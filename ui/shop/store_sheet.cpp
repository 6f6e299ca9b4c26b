/*
 * Puts a store purchase before the player and passes the answer back to the store. AskThePlayer
 * installs an approval hook that hands each purchase to the current sheet; Ask keeps the store's
 * callback in _decide, and a button or the back key ends in Decide, which calls it. While _decide
 * is set a purchase is waiting, so each path that answers empties it.
 */
#include "ui/shop/store_sheet.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/device.hpp"
#include "ui/popup_controller.hpp"

namespace bw {

void StoreSheet::AskThePlayer(bool ask) {
    if (!ask) {
        platform_sdk::Store::SetApproval(nullptr);
        return;
    }
    platform_sdk::Store::SetApproval(
        [](const platform_sdk::Product& product, std::function<void(bool)> decide) {
            // With no sheet alive nobody could answer, so the purchase is refused at once rather
            // than left pending.
            if (s_current == nullptr) {
                engine::Log::Warning("The store has no sheet to ask the player: the purchase of " +
                                     product.id + " is cancelled");
                decide(false);
                return;
            }
            s_current->Ask(product, std::move(decide));
        });
}

void StoreSheet::Awake() {
    s_current = this;
    _popup = GetComponent<PopupController>();
    if (buyButton) {
        buyButton->onClick.AddListener([this] { Decide(true); }, this);
    }
    if (cancelButton) {
        cancelButton->onClick.AddListener([this] { Decide(false); }, this);
    }
}

void StoreSheet::OnDestroy() {
    // A newer sheet may have taken s_current over in its Awake, and the older one must not clear
    // it.
    if (s_current == this) {
        s_current = nullptr;
    }
    StopHearingBack();
    if (buyButton) {
        buyButton->onClick.RemoveListeners(this);
    }
    if (cancelButton) {
        cancelButton->onClick.RemoveListeners(this);
    }
    // A purchase left waiting would keep the store busy.
    if (_decide) {
        std::exchange(_decide, nullptr)(false);
    }
}

void StoreSheet::StopHearingBack() {
    if (_backPressed != 0) {
        engine::Application::UnsubscribeBackPressed(std::exchange(_backPressed, 0));
    }
}

void StoreSheet::Ask(const platform_sdk::Product& product, std::function<void(bool)> decide) {
    if (_decide) {
        std::exchange(_decide, nullptr)(false);
    }
    _decide = std::move(decide);
    // The back key cancels, as it closes a store's sheet on a phone; subscribed last, the sheet hears it
    // first.
    if (_backPressed == 0) {
        _backPressed = engine::Application::SubscribeBackPressed([this] {
            Decide(false);
            return true;
        });
    }
    if (title) {
        title->text = product.title;
    }
    if (price) {
        price->text = "$" + product.price;
    }
    if (_popup != nullptr) {
        _popup->Show();
    }
}

void StoreSheet::Decide(bool buy) {
    // A late tap, after the question was answered, does nothing.
    if (!_decide) {
        return;
    }
    StopHearingBack();
    if (_popup != nullptr) {
        _popup->Hide();
    }
    // The sheet is hidden and _decide emptied before the call, so a callback that asks about
    // another purchase right away keeps its own sheet and answer.
    std::exchange(_decide, nullptr)(buy);
}

} // namespace bw
