/*
 * Sells the products of a fixed catalogue through the backend's purchase page and brings back
 * earlier purchases through its restore page. InitiatePurchase checks the request and starts the
 * Purchase coroutine on the world's Store, which reports through Finish. Success and failure
 * travel through one shared event, s_onPurchase, where a null failure pointer means success; the
 * two subscribing methods wrap their handlers to pass on just their own half. Restoring does not
 * touch that event and answers through its callback.
 */
#include "platform/sdk/store.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "platform/sdk/store_products.hpp"
#include "platform/sdk/world_instance.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace platform_sdk {

namespace {

// Built on first use and not changed afterwards, so the pointers ProductById gives out stay valid.
// Receipt and transaction id are empty here; they come with a purchase.
const std::vector<Product>& Catalogue() {
    static const std::vector<Product> products = [] {
        std::vector<Product> built;
        for (const StoreProduct& product : STORE_PRODUCTS) {
            built.push_back(
                {std::string(product.id), std::string(product.title), std::string(product.price), {}, {}});
        }
        return built;
    }();
    return products;
}

// A missing name or a value of another type gives an empty string instead of an exception.
std::string Text(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A purchased product as the store describes it.
Product Purchased(const nlohmann::json& entry) {
    // value() throws unless `entry` is an object, which both callers make sure of first.
    const nlohmann::json product = entry.value("product", nlohmann::json::object());
    return {Text(product, "id"), Text(product, "title"), Text(product, "price"), Text(entry, "receipt"),
            Text(entry, "transactionId")};
}

// The store's JSON answer; throws with the reason when there is none.
nlohmann::json AnswerOf(const engine::HttpResponse& response) {
    if (!response.IsSuccessStatus()) {
        // A response without an error text is described by its status, such as "HTTP 503".
        throw std::runtime_error(response.error.empty() ? "HTTP " + std::to_string(response.statusCode)
                                                        : response.error);
    }
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    // Covers both text that is not JSON, which parses to a discarded value, and valid JSON of
    // another shape, such as an array.
    if (!answer.is_object()) {
        throw std::runtime_error("the answer does not decode");
    }
    return answer;
}

} // namespace

const Product* Store::ProductById(const std::string& id) {
    for (const Product& product : Catalogue()) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

Store::SubscriptionId Store::OnPurchaseComplete(std::function<void(const Product&)> handler) {
    return s_onPurchase.Add(
        [handler = std::move(handler)](const Product& product, const PurchaseFailure* failure) {
            if (!failure) {
                handler(product);
            }
        });
}

Store::SubscriptionId
Store::OnPurchaseFailed(std::function<void(const Product&, const PurchaseFailure&)> handler) {
    return s_onPurchase.Add(
        [handler = std::move(handler)](const Product& product, const PurchaseFailure* failure) {
            if (failure) {
                handler(product, *failure);
            }
        });
}

void Store::Unsubscribe(SubscriptionId id) {
    s_onPurchase.Remove(id);
}

Store& Store::Instance() {
    return WorldInstance<Store>("Store");
}

void Store::OnDestroy() {
    _client.reset();
}

engine::JsonHttpClient& Store::Client() {
    // Made on first use and kept until OnDestroy, so purchases and restores of one world share a
    // client.
    if (!_client) {
        _client = std::make_unique<engine::JsonHttpClient>(engine::HttpService::Current());
    }
    return *_client;
}

void Store::InitiatePurchase(const std::string& productId) {
    Store& store = Instance();
    const Product* product = ProductById(productId);
    if (!product) {
        const PurchaseFailure failure{"The store sells no product \"" + productId + "\""};
        // Refusals are raised inside this call, unlike the outcome of a started purchase. The
        // catalogue has no entry to show here, so the product carries the requested id alone.
        s_onPurchase.Raise(Product{productId, {}, {}, {}, {}}, &failure);
        return;
    }
    if (store._purchasing) {
        const PurchaseFailure failure{"Another purchase is in progress"};
        s_onPurchase.Raise(*product, &failure);
        return;
    }
    store._purchasing = true;
    store.StartCoroutine(store.Purchase(*product));
}

void Store::Finish(const Product& product, const PurchaseFailure* failure) {
    // Cleared before the event is raised, so that a handler can start the next purchase straight
    // away instead of being told that one is in progress.
    _purchasing = false;
    s_onPurchase.Raise(product, failure);
}

engine::Routine Store::Purchase(Product product) {
    // The store answers later, as a real one does, never inside the call that asked.
    co_await engine::NextFrame{};
    // s_cancelsPurchases settles the matter without asking; with neither it nor s_approval set,
    // the purchase goes ahead.
    bool approved = !s_cancelsPurchases;
    if (approved && s_approval) {
        // Shared with the handler, which may decide after this routine has gone with the world.
        const auto decision = std::make_shared<std::optional<bool>>();
        s_approval(product, [decision](bool buy) {
            // The first answer stands: a false followed by a true still cancels.
            if (!decision->has_value()) {
                *decision = buy;
            }
        });
        // A named awaiter: GCC frees the captures of a temporary one twice.
        const engine::WaitUntil decided{[decision] { return decision->has_value(); }};
        co_await decided;
        approved = **decision;
    }
    if (!approved) {
        engine::Log::Message("Store: the purchase of " + product.id + " was cancelled");
        const PurchaseFailure cancelled{CANCELLED_MESSAGE};
        Finish(product, &cancelled);
        co_return;
    }
    const std::string body =
        nlohmann::json{{"account", StandInSettings::Current().storeAccount}, {"product", product.id}}.dump();
    Product purchased;
    // The error is carried out of the try block and handled below, so an exception thrown by a
    // purchase handler inside Finish is not mistaken for a failed request.
    std::string error;
    try {
        const engine::HttpResponse response =
            co_await Client().PostJson(StandInSettings::Current().Address("/store/purchase"), body);
        purchased = Purchased(AnswerOf(response));
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!error.empty()) {
        const PurchaseFailure failed{"The store could not complete the purchase: " + error};
        engine::Log::Warning("Store: " + failed.message);
        Finish(product, &failed);
        co_return;
    }
    engine::Log::Message("Store: purchased " + purchased.id + " in transaction " + purchased.transactionId);
    // Success passes on the product from the store's answer, with its receipt and transaction id;
    // the failures above pass the catalogue's.
    Finish(purchased, nullptr);
}

void Store::Restore(RestoreDone done) {
    Store& store = Instance();
    store.StartCoroutine(store.RestorePurchases(std::move(done)));
}

// Leaves _purchasing alone, so a restore neither waits for a purchase nor blocks one.
engine::Routine Store::RestorePurchases(RestoreDone done) {
    const std::string body = nlohmann::json{{"account", StandInSettings::Current().storeAccount}}.dump();
    std::vector<Product> restored;
    std::string error;
    try {
        const engine::HttpResponse response =
            co_await Client().PostJson(StandInSettings::Current().Address("/store/restore"), body);
        // An answer without "purchases" counts as a success with nothing to restore.
        const nlohmann::json purchases = AnswerOf(response).value("purchases", nlohmann::json::array());
        for (const nlohmann::json& entry : purchases) {
            // Entries that are not objects are skipped, and the rest are still restored.
            if (entry.is_object()) {
                restored.push_back(Purchased(entry));
            }
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!error.empty()) {
        engine::Log::Warning("Store: restoring failed: " + error);
        // A failure hands over an empty list, never a part of one.
        done(false, {});
        co_return;
    }
    done(true, std::move(restored));
}

} // namespace platform_sdk
