/*
 * Links a button to the store in one of two roles. A purchase button subscribes in Start to the
 * store's results, passes on those whose product id equals its own, and starts a purchase when
 * other code calls PurchaseProduct; it adds no click handler itself. A restore button only listens
 * for its click and asks the store to restore. OnDestroy undoes whichever of the two Start set up.
 */
#include "ui/shop/zarvo_iap_button.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"

namespace bw {

void ZarvoIAPButton::Start() {
    if (buttonType == ButtonType::Restore) {
        _button = GetComponent<engine::Button>();
        if (_button != nullptr) {
            _button->onClick.AddListener([this] { Restore(); }, this);
        }
        return;
    }
    // An empty or unknown id is only logged; the subscriptions below are made all the same.
    if (productId.empty()) {
        engine::Log::Error("IAPButton productId is empty", &gameObject());
    } else if (platform_sdk::Store::ProductById(productId) == nullptr) {
        engine::Log::Warning("The product catalog has no product with the ID \"" + productId + "\"",
                             &gameObject());
    }
    // The store announces every purchase; this button answers for its own product only.
    _completed = platform_sdk::Store::OnPurchaseComplete([this](const platform_sdk::Product& product) {
        if (product.id == productId) {
            onPurchaseComplete.Invoke(product);
        }
    });
    _failed = platform_sdk::Store::OnPurchaseFailed(
        [this](const platform_sdk::Product& product, const platform_sdk::PurchaseFailure& failure) {
            if (product.id == productId) {
                onPurchaseFailed.Invoke(product, failure);
            }
        });
    _subscribed = true;
}

void ZarvoIAPButton::OnDestroy() {
    if (_button != nullptr) {
        _button->onClick.RemoveListeners(this);
    }
    // A restore button leaves Start before subscribing, so it has no ids to give back.
    if (_subscribed) {
        platform_sdk::Store::Unsubscribe(_completed);
        platform_sdk::Store::Unsubscribe(_failed);
    }
}

void ZarvoIAPButton::PurchaseProduct() {
    // On a restore button this does nothing, so an order listener may call it without checking the
    // role.
    if (buttonType == ButtonType::Purchase) {
        platform_sdk::Store::InitiatePurchase(productId);
    }
}

void ZarvoIAPButton::Restore() {
    if (buttonType != ButtonType::Restore) {
        return;
    }
    // The game's store is the Google Play stand-in, which restores through the store itself.
    platform_sdk::Store::Restore([this](bool success, const std::vector<platform_sdk::Product>& products) {
        engine::Log::Message((success ? "Restored " + std::to_string(products.size()) + " store purchases"
                                      : std::string("Restoring the store purchases failed")),
                             &gameObject());
    });
}

} // namespace bw
