/*
 * Takes a shop item from click to confirmed order. CreateOrder checks that the item can be
 * ordered, sends the order to the backend and fires OnOrderCreated. With a ZarvoIAPButton on the
 * same object, that event starts the store purchase and the store's success leads to ConfirmOrder;
 * without one, ConfirmOrder follows directly with a null product. From there on a null product
 * means that no store purchase was made and no revenue is reported. The steps are joined by the
 * events wired in Start, and _lastOrderResponse carries the order across the wait for the store.
 */
#include "ui/shop/zarvo_order_button.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/analytics/attribution_events.hpp"
#include "sdk/api/api_orders.hpp"
#include "sdk/shop/zarvo_order_catalog.hpp"
#include "ui/shop/order_feedback_popup.hpp"
#include "ui/shop/zarvo_iap_button.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

namespace bw {

void ZarvoOrderButton::Start() {
    _button = GetComponent<engine::Button>();
    if (_button != nullptr) {
        _button->onClick.AddListener([this] { CreateOrder(); }, this);
    }
    // A real-money item is charged by the store before its order is confirmed.
    if (ZarvoIAPButton* iap = GetComponent<ZarvoIAPButton>()) {
        // The order must exist before the store charges, because the later confirmation names it
        // by its id.
        OnOrderCreated.AddListener([iap](const Order&) { iap->PurchaseProduct(); }, this);
        iap->onPurchaseComplete.AddListener(
            [this](const platform_sdk::Product& product) { OnPurchaseComplete(product); }, this);
        iap->onPurchaseFailed.AddListener(
            [this](const platform_sdk::Product& product, const platform_sdk::PurchaseFailure& failure) {
                OnPurchaseFailed(product, failure);
            },
            this);
    } else {
        OnOrderCreated.AddListener([this](const Order& order) { ConfirmOrder(order, nullptr); }, this);
    }
    if (showFeedbackPopupOnSuccess) {
        OnOrderConfirmed.AddListener(
            [](const Order&) { OrderFeedbackPopup::Instance().Show(std::string(THANK_YOU), true); }, this);
    }
    if (showConfirmationPopup && orderConfirmationPopup) {
        OnOrderConfirmed.AddListener(
            [this](const Order&) {
                if (orderConfirmationPopup) {
                    orderConfirmationPopup->Show(zarvoOrder);
                }
            },
            this);
    }
}

void ZarvoOrderButton::OnDestroy() {
    if (_button != nullptr) {
        _button->onClick.RemoveListeners(this);
    }
}

// Real-money items pass without a balance check, as the store takes the payment, and need no user
// here. Hard currency is compared with Gems and any other with Zips, the exact price being enough:
// at a price of 100, a balance of 100 passes and 99 does not. An item missing from the catalogue
// cannot be ordered.
bool ZarvoOrderButton::CanOrder() const {
    const auto found = ZarvoOrderCatalog::OrderDetails().find(zarvoOrder);
    if (found == ZarvoOrderCatalog::OrderDetails().end()) {
        return false;
    }
    const auto& [price, currency, title] = found->second;
    if (currency == Currency::Real) {
        return true;
    }
    const User* user = ZarvoUser::GetUser();
    if (user == nullptr) {
        return false;
    }
    return (currency == Currency::Hard ? user->Gems : user->Zips) >= price;
}

void ZarvoOrderButton::Fail(std::string_view message) {
    OnOrderFailed.Invoke();
    OrderFeedbackPopup::Instance().Show(std::string(message), false);
}

void ZarvoOrderButton::CreateOrder() {
    // Fired before the check, so a refused order is announced as started and then as failed.
    OnOrderInitialized.Invoke();
    if (!CanOrder()) {
        Fail(CANT_BUY);
        return;
    }
    const std::string name(MemberName(zarvoOrder));
    const auto entry = ZarvoOrderCatalog::OrdersDto().find(zarvoOrder);
    // Only a value outside the enum has no entry; the shop must not stay blocked by it.
    if (entry == ZarvoOrderCatalog::OrdersDto().end()) {
        engine::Log::Error("[CreateOrder] no IAP found for " + std::to_string(static_cast<int>(zarvoOrder)),
                           &gameObject());
        Fail(CREATE_FAILED);
        return;
    }
    engine::Log::Message("Creating Order for: " + name, &gameObject());
    StartCoroutine(APIOrders::CreateOrder(entry->second, [this](ResponseValue<Order> response) {
        if (!response) {
            engine::Log::Message("CreateOrder response is null", &gameObject());
            OrderFeedbackPopup::Instance().Show(std::string(CREATE_FAILED), false);
            OnOrderFailed.Invoke();
            return;
        }
        engine::Log::Message("Order created - id: " + std::string(response->Id.value_or("")) +
                                 " - status: " + std::string(MemberName(response->Status)),
                             &gameObject());
        // Stored before the event, because a listener may start the store purchase, whose
        // completion reads it to know which order to confirm.
        _lastOrderResponse = *response;
        OnOrderCreated.Invoke(*_lastOrderResponse);
    }));
}

void ZarvoOrderButton::OnPurchaseComplete(const platform_sdk::Product& product) {
    // A purchase this button did not order (one restored, or another item's) confirms nothing.
    if (_lastOrderResponse) {
        ConfirmOrder(*_lastOrderResponse, &product);
    }
}

void ZarvoOrderButton::OnPurchaseFailed(const platform_sdk::Product&,
                                        const platform_sdk::PurchaseFailure& failure) {
    OnOrderFailed.Invoke();
    OrderFeedbackPopup::Instance().Show(failure.message, false);
}

void ZarvoOrderButton::ConfirmOrder(const Order& orderResponse, const platform_sdk::Product* product) {
    std::optional<std::string> transactionId;
    std::optional<std::string> receipt;
    std::optional<platform_sdk::Product> purchased;
    if (product != nullptr) {
        // The confirmation may come back after this method has returned, when the caller's product
        // may be gone, so the callback captures a copy. Without a product, the transaction id and
        // receipt stay unset.
        purchased = *product;
        transactionId = product->transactionId;
        receipt = product->receipt;
    }
    StartCoroutine(APIOrders::ConfirmOrder(
        std::string(orderResponse.Id.value_or("")), orderResponse.Provider, transactionId, receipt,
        [this, purchased](ResponseValue<Order> response) {
            // Points into the callback's own copy, or is null for an order that did not go through
            // the store.
            const platform_sdk::Product* product = purchased ? &*purchased : nullptr;
            if (!response) {
                engine::Log::Message("Order confirmation failed", &gameObject());
                OrderFeedbackPopup::Instance().Show(std::string(CONFIRM_FAILED), false);
                OnOrderFailed.Invoke();
                return;
            }
            engine::Log::Message("Order is " + std::string(MemberName(response->Status)), &gameObject());
            ZarvoUser::Instance().RefreshLocalUser({});
            const Order confirmed = *response;
            // Listeners hear of the confirmation before the reporting, so a price that can't be
            // read does not hold back the thank-you.
            OnOrderConfirmed.Invoke(confirmed);
            HandleConfirmOrderResponse(confirmed, product);
        }));
}

// Trims blanks, drops one leading plus, which from_chars does not accept, and then demands that
// the whole rest is a number. " +4.99 " becomes "4.99" and gives 4.99; "4,99" and "4.99 USD" stop
// early and give none, as does an empty or blank text.
std::optional<float> ZarvoOrderButton::ParsePrice(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // At least one character is not blank here, so the last one is found too: for " 4.99 " the
    // positions are 1 and 4, a length of 4.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    float price = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return price;
}

// Without a readable price nothing is reported at all. Otherwise the order gets the purchase
// event, and only one paid through the store goes on to attribution and product analytics, where
// it counts as revenue.
void ZarvoOrderButton::HandleConfirmOrderResponse(const Order& confirmOrderResponse,
                                                  const platform_sdk::Product* product) {
    const std::optional<float> price = ParsePrice(confirmOrderResponse.Price.value_or(""));
    if (!price) {
        engine::Log::Warning("The price string is not in a correct format.", &gameObject());
        return;
    }
    const auto detail = ZarvoOrderCatalog::OrderDetails().find(zarvoOrder);
    // An item missing from the catalogue is reported as hard currency.
    const Currency currency =
        detail != ZarvoOrderCatalog::OrderDetails().end() ? detail->second.currency : Currency::Hard;
    AnalyticsController::PurchasedEvent(confirmOrderResponse.OrderType,
                                        static_cast<int>(confirmOrderResponse.Quantity), *price, currency,
                                        product != nullptr ? "purchasedIAP" : "purchasedPrize");
    if (product == nullptr) {
        return;
    }
    const std::string orderId(confirmOrderResponse.Id.value_or(""));
    platform_sdk::Attribution::TrackEvent(
        std::string(AttributionEvents::IAP),
        platform_sdk::Attribution::Revenue{*price, std::string(REVENUE_CURRENCY)}, orderId);
    ReportStorePurchase(confirmOrderResponse, *product, *price);
}

// Unpacks two layers: the receipt is a JSON object whose "Payload" is a string holding JSON text
// again, hence the second parse. With exceptions switched off, a malformed text yields a discarded
// value, which is no object and so ends in none. A receipt
// {"Payload":"{\"json\":\"A\",\"signature\":\"B\"}"} gives json A and signature B.
std::optional<ZarvoOrderButton::ReceiptPayload> ZarvoOrderButton::ReadReceipt(std::string_view receipt) {
    const nlohmann::json outer = nlohmann::json::parse(receipt, nullptr, false);
    if (!outer.is_object()) {
        return std::nullopt;
    }
    const auto payloadText = outer.find("Payload");
    if (payloadText == outer.end() || !payloadText->is_string()) {
        return std::nullopt;
    }
    const nlohmann::json payload = nlohmann::json::parse(payloadText->get<std::string>(), nullptr, false);
    if (!payload.is_object()) {
        return std::nullopt;
    }
    const auto json = payload.find("json");
    const auto signature = payload.find("signature");
    if (json == payload.end() || !json->is_string() || signature == payload.end() ||
        !signature->is_string()) {
        return std::nullopt;
    }
    // The purchase data stays the text it was, because a signature matches only the exact
    // characters that were signed.
    return ReceiptPayload{json->get<std::string>(), signature->get<std::string>()};
}

void ZarvoOrderButton::ReportStorePurchase(const Order& confirmed, const platform_sdk::Product& product,
                                           float price) {
    const std::optional<ReceiptPayload> payload = ReadReceipt(product.receipt);
    if (!payload) {
        engine::Log::Warning(
            "The store receipt of transaction \"" + product.transactionId +
                "\" holds no purchase data and signature: the store purchase is not reported",
            &gameObject());
        return;
    }
    // The backend names the store product when it knows it; the store's own id otherwise.
    const std::string productId =
        confirmed.ProductId && !confirmed.ProductId->empty() ? std::string(*confirmed.ProductId) : product.id;
    // The price is the one from the backend's confirmed order, not the product's own.
    platform_sdk::ProductAnalytics::TrackGoogleInAppPurchaseEvent(
        std::string(STORE_NAME), std::string(REVENUE_CURRENCY), price, productId, std::string(STORE_CATEGORY),
        payload->json, payload->signature);
}

} // namespace bw
