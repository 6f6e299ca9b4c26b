/*
 * Sells the shop's items in two steps: CreateOrder() records a pending order, and ConfirmOrder()
 * charges the player, hands over the item and marks the order filled. Items priced in Usd need a
 * signed store receipt at confirmation; the others are paid from the player's gems or zips. No
 * balance changes before confirmation, and the checks there run in the same transaction as the
 * changes, so an order is filled at most once.
 */
#include "localbackend/order_routes.hpp"

#include "localbackend/order_price_list.hpp"
#include "localbackend/order_store.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/store_receipt.hpp"
#include "localbackend/user_store.hpp"
#include "localbackend/wire_json.hpp"
#include "localbackend/wire_records.hpp"
#include "platform/sdk/store_products.hpp"

namespace bw {

namespace {

bool IsStore(Provider provider) {
    return provider == Provider::Google || provider == Provider::Apple;
}

// A Usd price takes nothing here, because the store has already collected the money.
void Charge(UserStore& users, const std::string& userId, const OrderPrice& price) {
    if (price.currency == UnitEnum::Gem) {
        users.AddGems(userId, -price.price);
    } else if (price.currency == UnitEnum::Zip) {
        users.AddZips(userId, -price.price);
    }
}

// The enum's underlying number is the amount credited. For an item such as DiscordNitro, Charge()
// takes 300 gems and this adds nothing to the account.
void Credit(UserStore& users, const std::string& userId, const OrderPrice& price) {
    const auto quantity = static_cast<std::int64_t>(price.quantity);
    switch (price.type) {
    case OrderType::Gems:
        users.AddGems(userId, quantity);
        break;
    case OrderType::Zips:
        users.AddZips(userId, quantity);
        break;
    case OrderType::LivesLimited:
    case OrderType::LivesEpic:
        // The flag picks the kind of lives: true for epic, false for limited.
        users.AddLives(userId, price.type == OrderType::LivesEpic, quantity);
        break;
    default:
        // Prizes (gift cards, ETH, skins, subscriptions) are delivered outside the game; the filled
        // order is their record.
        break;
    }
}

// The store's word that this transaction bought this order's item: a receipt signed with the store key,
// of this transaction, for the product of the order's pack.
void CheckReceipt(const StoreReceipt& receipts, const ConfirmOrderDto& body, const OrderRow& order) {
    // The caller must have made sure that TransactionId is set and not empty, since it is
    // dereferenced below.
    if (!body.Receipt || body.Receipt->empty()) {
        throw ApiError::BadRequest("a store order needs the store's \"receipt\"");
    }
    const auto purchase = receipts.Verify(std::string(*body.Receipt));
    // A receipt without an "orderId" reads as empty text, which cannot equal the non-empty
    // transaction id.
    if (!purchase || purchase->value("orderId", "") != std::string_view(*body.TransactionId)) {
        throw ApiError::Forbidden("the store receipt is not valid for this transaction");
    }
    const platform_sdk::StoreProduct* product =
        platform_sdk::FindStoreProduct(purchase->value("productId", ""));
    // The order must be a gem pack of exactly the product's size, so a receipt for a small pack
    // cannot fill an order for a larger one.
    if (!product || order.type != static_cast<int>(OrderType::Gems) || order.quantity != product->gems) {
        throw ApiError::BadRequest("the store receipt is for another item");
    }
}

} // namespace

void OrderRoutes::Register(BackendRouter& router) {
    router.Protected(HttpMethod::Post, "/api/orders", [this](const ApiRequest& r) { return CreateOrder(r); });
    router.Protected(HttpMethod::Patch, "/api/orders/([^/]+)/confirm",
                     [this](const ApiRequest& r) { return ConfirmOrder(r); });
}

// Validates and prices the request before opening the transaction, which then covers the balance
// check and the insert. The price comes from the server's table, not from the request.
std::string OrderRoutes::CreateOrder(const ApiRequest& request) {
    const auto body = ReadBody<CreateOrderDto>(request);
    if (!body.GameName || std::string_view(*body.GameName) != _context.options.gameName) {
        throw ApiError::BadRequest("\"gameName\" must name this game");
    }
    // The reader takes any integer as an enum value; only the table's providers are served.
    if (MemberName(body.Provider).empty()) {
        throw ApiError::BadRequest("\"provider\" is not a provider");
    }
    const auto price = FindOrderPrice(body.OrderType, body.Quantity);
    if (!price) {
        throw ApiError::BadRequest("this item is not in the catalogue");
    }
    // Refuses both mismatches: a gem pack with a provider that is no store, and a gem or zip item
    // with Google or Apple.
    if (price->ThroughStore() != IsStore(body.Provider)) {
        throw ApiError::BadRequest(price->ThroughStore() ? "this item is sold through an app store"
                                                         : "this item is paid with gems or zips");
    }
    OrderRow order;
    order.id = RandomHex(12);
    order.type = static_cast<int>(price->type);
    order.status = static_cast<int>(OrderStatus::Pending);
    order.quantity = static_cast<std::int64_t>(price->quantity);
    order.price = std::to_string(price->price);
    order.currency = static_cast<int>(price->currency);
    order.provider = static_cast<int>(body.Provider);
    order.createdMs = _context.NowMs();
    // The lifetime counts from the same clock reading as createdMs, and ConfirmOrder() compares
    // against this stored moment.
    order.expiryMs = order.createdMs + ORDER_LIFETIME_MS;
    _context.db.Transaction([&] {
        const UserRow user = UserStore(_context.db).Require(request.UserId());
        // For a Usd item the balance is set to the price itself, so the test below passes. A
        // player with 250 gems asking for a 300-gem item is refused.
        const std::int64_t balance = price->currency == UnitEnum::Gem   ? user.gems
                                     : price->currency == UnitEnum::Zip ? user.zips
                                                                        : price->price;
        if (balance < price->price) {
            throw ApiError::PaymentRequired("balance too low for this item");
        }
        // The owner is filled in here, once the user row is known to exist, and must be set before
        // the insert.
        order.userId = user.id;
        OrderStore(_context.db).Insert(order);
    });
    return WireJson(wire::OrderRecord(order));
}

// Runs its checks from the order's ownership to its receipt, and changes balances only after the
// last one has passed. Charge, credit and new status share one transaction, so they are stored
// together.
std::string OrderRoutes::ConfirmOrder(const ApiRequest& request) {
    const auto body = ReadBody<ConfirmOrderDto>(request);
    const std::int64_t now = _context.NowMs();
    const auto order = _context.db.Transaction([&] {
        OrderStore orders(_context.db);
        UserStore users(_context.db);
        const UserRow user = users.Require(request.UserId());
        auto found = orders.Find(request.Capture(1));
        // Another player's order gets the same answer as an unknown one.
        if (!found || found->userId != user.id) {
            throw ApiError::NotFound("no order " + request.Capture(1) + " of this player");
        }
        // Stops a repeated confirmation from charging and crediting a second time.
        if (found->status != static_cast<int>(OrderStatus::Pending)) {
            throw ApiError::Conflict("this order is no longer pending");
        }
        // An order confirmed exactly at expiryMs is still accepted.
        if (now > found->expiryMs) {
            throw ApiError::Conflict("this order has expired");
        }
        // The provider decides below whether a receipt is needed, so it has to be the one checked
        // against the item at creation.
        if (static_cast<int>(body.Provider) != found->provider) {
            throw ApiError::BadRequest("the order was created for another provider");
        }
        // Stays empty for orders paid with gems or zips, which have no store transaction.
        std::optional<std::string> transactionId;
        if (IsStore(body.Provider)) {
            // Has to come before CheckReceipt(), which relies on the id being there.
            if (!body.TransactionId || body.TransactionId->empty()) {
                throw ApiError::BadRequest("a store order needs the store's \"transactionId\"");
            }
            transactionId = std::string(*body.TransactionId);
            CheckReceipt(StoreReceipt(_context.secrets.storeKey), body, *found);
            // A valid receipt stays valid, so without this test one purchase could fill several
            // orders.
            if (orders.TransactionUsed(*transactionId)) {
                throw ApiError::Conflict("this store transaction was already used");
            }
        }
        // An order kept in the database may name an item that a later price list dropped.
        const auto price =
            FindOrderPrice(static_cast<OrderType>(found->type), static_cast<Quantity>(found->quantity));
        if (!price) {
            throw ApiError::Conflict("this item is no longer sold");
        }
        // Both calls use the entry just looked up in the price list, not the price text stored
        // with the order.
        Charge(users, user.id, *price);
        Credit(users, user.id, *price);
        // Storing the transaction id with the filled order is what lets TransactionUsed()
        // recognise it next time.
        orders.SetStatus(found->id, static_cast<int>(OrderStatus::Filled), transactionId);
        // Reads the row back inside the transaction, so the answer carries the stored status.
        return *orders.Find(found->id);
    });
    return WireJson(wire::OrderRecord(order));
}

} // namespace bw
