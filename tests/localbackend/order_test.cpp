/*
 * Tests the order routes and the store's routes directly over HTTP, with request bodies that the
 * client would not send. An order is created as pending and then confirmed: one paid with gems
 * moves the balances at once, one paid through the store needs a transaction id and signed receipt
 * from a purchase. Buy and StoreConfirmation produce those and shape them for the confirm route.
 * Restarts and an edit of the stored orders check what survives between runs and what is checked
 * again on confirmation.
 */
#include "localbackend/sqlite_database.hpp"
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class OrderTest : public BackendFixture {
protected:
    // Type, provider and quantity are passed as they are, so tests can ask for combinations that
    // are not sold.
    Reply Create(const std::string& token, const char* type, const char* provider, int quantity) {
        return Send(
            "POST", "/api/orders",
            nlohmann::json{
                {"type", type}, {"provider", provider}, {"gameName", "breezeway"}, {"quantity", quantity}}
                .dump(),
            token);
    }
    Reply Confirm(const std::string& token, const Order& order, const nlohmann::json& body) {
        return Send("PATCH", "/api/orders/" + std::string(*order.Id) + "/confirm", body.dump(), token);
    }
    // What the app store answers a purchase: the transaction id and its signed receipt.
    nlohmann::json Buy(const std::string& product) {
        // The store account is a fixed name, separate from the signed-in player: a player called
        // "keeper" confirms with its purchases too.
        const Reply bought = Send("POST", "/store/purchase",
                                  nlohmann::json{{"account", "buyer"}, {"product", product}}.dump());
        EXPECT_EQ(bought.status, 200) << bought.body;
        return bought.Json();
    }
    // The provider is a parameter so that a genuine purchase can be presented under the wrong one.
    nlohmann::json StoreConfirmation(const char* provider, const nlohmann::json& purchase) {
        return {{"provider", provider},
                {"transactionId", purchase["transactionId"]},
                {"receipt", purchase["receipt"]}};
    }
};

TEST_F(OrderTest, GemPaidItemDebitsGemsAndCreditsZips) {
    const std::string token = SignUpWallet(TestWallet(40), "shopper");
    const auto created = Create(token, "zips", "zarvo", 15000);
    ASSERT_EQ(created.status, 200) << created.body;
    const auto order = Decode<Order>(created);
    EXPECT_EQ(order.Status, OrderStatus::Pending);
    EXPECT_EQ(std::string(order.Price.value_or("")), "100");
    // Still the 100 gems of a new player, since a pending order has not been charged.
    EXPECT_EQ(Me(token).Gems, 100);

    const auto confirmed = Decode<Order>(Confirm(token, order, {{"provider", "zarvo"}}));
    EXPECT_EQ(confirmed.Status, OrderStatus::Filled);
    const User me = Me(token);
    EXPECT_EQ(me.Gems, 0);
    // The 5000 zips at the start plus the 15000 bought.
    EXPECT_EQ(me.Zips, 20000);
    EXPECT_EQ(Confirm(token, order, {{"provider", "zarvo"}}).status, 409);
}

TEST_F(OrderTest, RefusesWhatIsNotSoldOrNotAffordable) {
    const std::string token = SignUpWallet(TestWallet(41), "window");
    // Sold, but for more than the player's 100 gems, so it is a 402 and not the 400 given for what
    // is not sold.
    EXPECT_EQ(Create(token, "lives_epic", "zarvo", 1).status, 402);
    // The next three each break the offer in one way: a quantity of zips that is not sold, gems
    // paid for with gems, and zips through the store.
    EXPECT_EQ(Create(token, "zips", "zarvo", 100).status, 400);
    EXPECT_EQ(Create(token, "gems", "zarvo", 100).status, 400);
    EXPECT_EQ(Create(token, "zips", "google", 15000).status, 400);
    EXPECT_EQ(Create(token, "skin_limited", "zarvo", 1).status, 200);
    EXPECT_EQ(Create({}, "skin_limited", "zarvo", 1).status, 401);
}

TEST_F(OrderTest, StoreOrderNeedsAFreshTransactionId) {
    const std::string token = SignUpWallet(TestWallet(42), "buyer");
    const auto first = Decode<Order>(Create(token, "gems", "google", 1000));
    EXPECT_EQ(first.Currency, UnitEnum::Usd);
    const nlohmann::json purchase = Buy("gems_pack_five");
    // Neither this attempt without a transaction nor the next under another provider may close the
    // order, which is filled right after.
    EXPECT_EQ(Confirm(token, first, {{"provider", "google"}}).status, 400);
    EXPECT_EQ(Confirm(token, first, StoreConfirmation("apple", purchase)).status, 400);
    const auto filled = Decode<Order>(Confirm(token, first, StoreConfirmation("google", purchase)));
    EXPECT_EQ(std::string(filled.TransactionId.value_or("")), purchase["transactionId"].get<std::string>());
    // The 100 gems at the start plus the pack of 1000.
    EXPECT_EQ(Me(token).Gems, 1100);

    const auto second = Decode<Order>(Create(token, "gems", "google", 1000));
    EXPECT_EQ(Confirm(token, second, StoreConfirmation("google", purchase)).status, 409);
    Advance(std::chrono::hours(2));
    // The purchase is new and fits the order, so what is left to refuse is the order's age: after
    // two hours it can no longer be confirmed.
    EXPECT_EQ(Confirm(token, second, StoreConfirmation("google", Buy("gems_pack_five"))).status, 409);
    EXPECT_EQ(Me(token).Gems, 1100);
}

TEST_F(OrderTest, StoreSellsItsListedPacksWithReceiptsThatOutliveARestart) {
    const Reply listed = Send("GET", "/store/products");
    ASSERT_EQ(listed.status, 200) << listed.body;
    const nlohmann::json products = listed.Json().at("products");
    ASSERT_EQ(products.size(), 5u);
    EXPECT_EQ(products[0],
              (nlohmann::json{{"id", "gems_pack_one"}, {"title", "Gems x100"}, {"price", "1.00"}}));
    EXPECT_EQ(products[4].at("title"), "Mega Pack: Gems x1000");
    EXPECT_EQ(Send("POST", "/store/purchase", R"({"account":"buyer","product":"gems_pack_six"})").status,
              404);
    // An unknown product is a 404 above, while a missing account makes the request itself invalid.
    EXPECT_EQ(Send("POST", "/store/purchase", R"({"account":"","product":"gems_pack_one"})").status, 400);

    const std::string token = SignUpWallet(TestWallet(46), "keeper");
    const auto order = Decode<Order>(Create(token, "gems", "google", 100));
    const nlohmann::json purchase = Buy("gems_pack_one");
    // Restarted between purchase and confirmation, so the receipt is checked by a backend that did
    // not sign it in the same run.
    Restart();
    EXPECT_EQ(Confirm(token, order, StoreConfirmation("google", purchase)).status, 200)
        << "the store key is kept with the other secrets";
    EXPECT_EQ(Me(token).Gems, 200);
}

TEST_F(OrderTest, KeptOrderOfAnItemNoLongerSoldIsRefused) {
    const std::string token = SignUpWallet(TestWallet(45), "collector");
    const auto order = Decode<Order>(Create(token, "skin_epic", "zarvo", 1));
    // Stopped first, so that the backend is not using the database file while the test edits it.
    _backend->Stop();
    {
        // The inner scope closes this connection before the backend opens the file again.
        SqliteDatabase db(_folder / "backend.sqlite");
        // Seven is not a quantity in which the skin is sold, so the kept order now names an item
        // outside the shop. There is one order, so no WHERE is needed.
        db.Transaction([&] { db.Prepare("UPDATE orders SET quantity = 7").Run(); });
    }
    Restart();
    // The item is looked up again on confirmation, and the refusal comes before gems are taken, so
    // all 100 remain.
    EXPECT_EQ(Confirm(token, order, {{"provider", "zarvo"}}).status, 409);
    EXPECT_EQ(Me(token).Gems, 100);
}

TEST_F(OrderTest, OrdersOfOthersAreHidden) {
    const std::string owner = SignUpWallet(TestWallet(43), "owner");
    const std::string other = SignUpWallet(TestWallet(44), "other");
    const auto order = Decode<Order>(Create(owner, "skin_epic", "zarvo", 1));
    // Another player's order looks the same as one that does not exist, so its id gives nothing
    // away.
    EXPECT_EQ(Confirm(other, order, {{"provider", "zarvo"}}).status, 404);
}

} // namespace
} // namespace bw::test
