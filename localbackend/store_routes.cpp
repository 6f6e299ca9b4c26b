/*
 * Serves a small store: listing products, buying one and listing an account's earlier purchases. A
 * purchase is checked against the product table, given a random transaction id and a signed
 * receipt, and stored in store_purchases before the answer goes out. Restoring reads those rows
 * back and returns the stored receipts unchanged, so nothing is signed a second time. The routes
 * share only the backend context, which supplies the clock, the store key and the database.
 */
#include "localbackend/store_routes.hpp"

#include "localbackend/api_error.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/sqlite_statement.hpp"
#include "localbackend/store_receipt.hpp"
#include "platform/sdk/store_products.hpp"

namespace bw {

namespace {

constexpr std::size_t MAX_ACCOUNT = 100;

// Purchase() stores and Restore() looks up the text exactly as this returns it, with no trimming
// or case folding, so both calls must spell the account alike.
std::string Account(const nlohmann::json& body) {
    std::string account = RequiredString(body, "account");
    if (account.empty() || account.size() > MAX_ACCOUNT) {
        throw ApiError::BadRequest("\"account\" must be 1 to 100 characters");
    }
    return account;
}

nlohmann::json ProductJson(const platform_sdk::StoreProduct& product) {
    return {{"id", product.id}, {"title", product.title}, {"price", product.price}};
}

} // namespace

void StoreRoutes::Register(BackendRouter& router) {
    // The handlers capture this, so the object has to live as long as the router may call them.
    router.Open(HttpMethod::Get, "/store/products", [this](const ApiRequest&) { return Products(); });
    router.Open(HttpMethod::Post, "/store/purchase", [this](const ApiRequest& r) { return Purchase(r); });
    router.Open(HttpMethod::Post, "/store/restore", [this](const ApiRequest& r) { return Restore(r); });
}

std::string StoreRoutes::Products() const {
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    nlohmann::json products = nlohmann::json::array();
    for (const auto& product : platform_sdk::STORE_PRODUCTS) {
        products.push_back(ProductJson(product));
    }
    return nlohmann::json{{"products", products}}.dump();
}

std::string StoreRoutes::Purchase(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const std::string account = Account(body);
    const std::string productId = RequiredString(body, "product");
    const platform_sdk::StoreProduct* product = platform_sdk::FindStoreProduct(productId);
    if (!product) {
        throw ApiError::NotFound("the store sells no product \"" + productId + "\"");
    }
    // Read once, so the receipt's purchaseTime and the row's created_at are the same number.
    const std::int64_t now = _context.NowMs();
    const std::string transactionId = "GPA." + RandomHex(12);
    // The orderId here has to be the transactionId stored below: StoreReceipt::Verify() compares
    // it with the TransactionID that Make() copies from it.
    const std::string receipt = StoreReceipt(_context.secrets.storeKey)
                                    .Make({{"orderId", transactionId},
                                           {"packageName", _context.options.gameName},
                                           {"productId", productId},
                                           {"purchaseTime", now},
                                           {"purchaseState", 0},
                                           {"purchaseToken", RandomHex(16)}});
    _context.db.Transaction([&] {
        _context.db
            .Prepare("INSERT INTO store_purchases(transaction_id, account, product_id, receipt, created_at) "
                     "VALUES(?, ?, ?, ?, ?)")
            .Bind(1, transactionId)
            .Bind(2, account)
            .Bind(3, productId)
            .Bind(4, receipt)
            .Bind(5, now)
            .Run();
    });
    return nlohmann::json{
        {"product", ProductJson(*product)}, {"transactionId", transactionId}, {"receipt", receipt}}
        .dump();
}

std::string StoreRoutes::Restore(const ApiRequest& request) {
    const std::string account = Account(request.JsonBody());
    nlohmann::json purchases = nlohmann::json::array();
    _context.db.Read([&] {
        SqliteStatement& rows =
            _context.db.Prepare("SELECT transaction_id, product_id, receipt FROM "
                                "store_purchases WHERE account = ? ORDER BY created_at, rowid");
        rows.Bind(1, account);
        // An account without purchases skips the loop and gets an empty list, not an error.
        while (rows.Step()) {
            // A product the store stopped selling is still the player's purchase.
            const platform_sdk::StoreProduct* product = platform_sdk::FindStoreProduct(rows.Text(1));
            purchases.push_back(
                {{"product", product ? ProductJson(*product)
                                     : nlohmann::json{{"id", rows.Text(1)}, {"title", ""}, {"price", ""}}},
                 {"transactionId", rows.Text(0)},
                 {"receipt", rows.Text(2)}});
        }
    });
    return nlohmann::json{{"purchases", purchases}}.dump();
}

} // namespace bw
