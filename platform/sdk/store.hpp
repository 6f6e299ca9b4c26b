#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/net/json_http_client.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/sdk/handler_list.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform_sdk {

// A store product; a purchased one carries its transaction id and the store's receipt.
struct Product {
    std::string id;
    std::string title;
    std::string price; // "4.99"
    std::string receipt;
    std::string transactionId;
};

struct PurchaseFailure {
    std::string message;
};

// The in-app purchase SDK: the build's product catalogue, purchases with their completion and failure
// events, and restoring the player's earlier purchases, all served by the app store's stand-in
// (StandInSettings::serviceUrl, account StandInSettings::storeAccount). The store approves a purchase by
// itself, cancels it when told to (SetCancelsPurchases), or asks the approval handler when one is set (the
// window's store sheet, where the player buys or cancels). Answers arrive on the main thread.
class Store : public engine::Component {
public:
    // One list for both events, so one id space: the failure is none for a completed purchase.
    using PurchaseEvent = HandlerList<const Product&, const PurchaseFailure*>;
    using SubscriptionId = PurchaseEvent::Id;
    using RestoreDone = std::function<void(bool, std::vector<Product>)>;
    // Asked once per purchase; the purchase waits until `decide` is called, with true to buy, false to
    // cancel.
    using Approval = std::function<void(const Product& product, std::function<void(bool)> decide)>;

    static constexpr const char* CANCELLED_MESSAGE = "The purchase was cancelled";

    // None for an id the catalogue lacks.
    static const Product* ProductById(const std::string& id);
    static void InitiatePurchase(const std::string& productId);
    static SubscriptionId OnPurchaseComplete(std::function<void(const Product&)> handler);
    static SubscriptionId
    OnPurchaseFailed(std::function<void(const Product&, const PurchaseFailure&)> handler);
    static void Unsubscribe(SubscriptionId id);
    // `done` gets true and the purchases oldest first, or false and none when the store cannot be reached.
    static void Restore(RestoreDone done);
    static void SetCancelsPurchases(bool cancels) { s_cancelsPurchases = cancels; }
    // None: the store approves by itself.
    static void SetApproval(Approval approval) { s_approval = std::move(approval); }

protected:
    void OnDestroy() override;

private:
    // The world's store, made when there is none.
    static Store& Instance();
    engine::Routine Purchase(Product product);
    void Finish(const Product& product, const PurchaseFailure* failure);
    engine::Routine RestorePurchases(RestoreDone done);
    engine::JsonHttpClient& Client();

    static inline bool s_cancelsPurchases = false;
    static inline Approval s_approval;
    // Subscriptions outlive the world's store object, as the SDK's events are process-wide.
    static inline PurchaseEvent s_onPurchase;

    std::unique_ptr<engine::JsonHttpClient> _client;
    bool _purchasing = false;
};

} // namespace platform_sdk
