#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/ui_event.hpp"
#include "platform/sdk/store.hpp"
#include "sdk/model/order_records.hpp"
#include "sdk/shop/zarvo_order.hpp"
#include "ui/shop/order_confirmation_popup.hpp"

#include <optional>
#include <string>

namespace bw {

// A shop button bound to one catalogue item: it creates the order on the backend, lets the store charge a
// real-money item, confirms the order and tells the player how it went.
class ZarvoOrderButton : public engine::Component {
public:
    static constexpr std::string_view THANK_YOU = "Thank you for your purchase!";
    static constexpr std::string_view CANT_BUY = "You can't buy this item";
    static constexpr std::string_view CREATE_FAILED =
        "Something went wrong creating your order. Please try again later.";
    static constexpr std::string_view CONFIRM_FAILED =
        "Something went wrong confirming your order. Please contact our support.";
    // How a store purchase is reported to attribution and product analytics.
    static constexpr std::string_view REVENUE_CURRENCY = "USD";
    static constexpr std::string_view STORE_NAME = "Google Play Store";
    static constexpr std::string_view STORE_CATEGORY = "Currencies";

    ZarvoOrder zarvoOrder = ZarvoOrder::GemsPackOne;
    bool showFeedbackPopupOnSuccess = true;
    bool showConfirmationPopup = false;
    engine::Ref<OrderConfirmationPopup> orderConfirmationPopup;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("zarvoOrder", &ZarvoOrderButton::zarvoOrder),
        engine::Setting("showFeedbackPopupOnSuccess", &ZarvoOrderButton::showFeedbackPopupOnSuccess),
        engine::Setting("showConfirmationPopup", &ZarvoOrderButton::showConfirmationPopup),
        engine::Setting("orderConfirmationPopup", &ZarvoOrderButton::orderConfirmationPopup));

    engine::UIEvent<> OnOrderInitialized;
    engine::UIEvent<> OnOrderFailed;
    engine::UIEvent<const Order&> OnOrderCreated;
    engine::UIEvent<const Order&> OnOrderConfirmed;

    void CreateOrder();
    bool CanOrder() const;
    void ConfirmOrder(const Order& orderResponse, const platform_sdk::Product* product);
    void HandleConfirmOrderResponse(const Order& confirmOrderResponse, const platform_sdk::Product* product);
    void OnPurchaseComplete(const platform_sdk::Product& product);
    void OnPurchaseFailed(const platform_sdk::Product& product, const platform_sdk::PurchaseFailure& failure);

    // The backend's price text read as the store's number format does, whatever the player's language.
    static std::optional<float> ParsePrice(std::string_view text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The purchase data ("json") and its signature ("signature") in a store receipt's "Payload"; none when
    // the receipt or its payload is no JSON object or either member is missing.
    struct ReceiptPayload {
        std::string json;
        std::string signature;
    };
    static std::optional<ReceiptPayload> ReadReceipt(std::string_view receipt);
    void Fail(std::string_view message);
    void ReportStorePurchase(const Order& confirmed, const platform_sdk::Product& product, float price);

    std::optional<Order> _lastOrderResponse;
    engine::Button* _button = nullptr;
};

} // namespace bw
