#include "platform/sdk/stand_in_settings.hpp"
#include "platform/sdk/store.hpp"
#include "platform/sdk/store_products.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/api/api_orders.hpp"
#include "sdk/model/record_form.hpp"
#include "tests/localbackend/client_fixture.hpp"

#include <map>

namespace bw::test {
namespace {

using platform_sdk::Product;
using platform_sdk::Store;

// What the store's events reported for one purchase.
struct StoreOutcome {
    // Both members stay empty until an event arrives, which is how Buy knows that it must keep
    // waiting.
    std::optional<Product> completed;
    std::optional<std::string> failure;
};

// A shop catalogue as the order service would hand it to the client, and the app store's stand-in on the
// same backend.
class ClientOrderTest : public ClientFixture {
protected:
    // The base SetUp has to come first, because the store is pointed at the URL of the backend it
    // starts. Signing in comes last, and the tests then run as that player.
    void SetUp() override {
        ClientFixture::SetUp();
        platform_sdk::StandInSettings::Current().serviceUrl = _backend->ServerUrl();
        platform_sdk::StandInSettings::Current().storeAccount = "gina-store";
        // The handlers capture this fixture and write to its outcome, so the ids are kept for
        // TearDown to unsubscribe before the fixture is gone.
        _subscriptions = {
            Store::OnPurchaseComplete([this](const Product& product) { _outcome.completed = product; }),
            Store::OnPurchaseFailed([this](const Product&, const platform_sdk::PurchaseFailure& failure) {
                _outcome.failure = failure.message;
            })};
        // The API passes just an order type, and this callback supplies provider and quantity. For
        // example, Zips becomes an order for 15000 from Zarvo. A type outside the catalogue gives
        // nullopt instead of a half-filled order.
        ApiContext::Current().orderDto = [this](OrderType type) -> std::optional<CreateOrderDto> {
            const auto found = _catalogue.find(type);
            if (found == _catalogue.end()) {
                return std::nullopt;
            }
            CreateOrderDto dto;
            dto.OrderType = type;
            dto.Provider = found->second.first;
            dto.Quantity = found->second.second;
            dto.GameName = String("breezeway");
            return dto;
        };
        SignUpAndIn(TestWallet(41), "gina");
    }

    void TearDown() override {
        // Without this a later purchase would call handlers whose fixture no longer exists.
        for (const auto id : _subscriptions) {
            Store::Unsubscribe(id);
        }
        // The switch belongs to the store and not to the fixture, so left on it would cancel the
        // purchases of the next test.
        Store::SetCancelsPurchases(false);
        platform_sdk::StandInSettings::Current() = {};
        ClientFixture::TearDown();
    }

    // Buys through the store SDK and waits for its event.
    StoreOutcome Buy(std::string_view productId) {
        // Cleared before the purchase starts: an outcome left from an earlier call would end the
        // wait at once and be returned as this purchase's result.
        _outcome = {};
        Store::InitiatePurchase(std::string(productId));
        bwtest::StepUntil([this] { _world->Step(); },
                          [this] { return _outcome.completed || _outcome.failure; });
        return _outcome;
    }
    // Nullopt means that the store reported a failure, while an empty list means that it answered
    // and had nothing to restore.
    std::optional<std::vector<Product>> Restore() {
        std::optional<std::vector<Product>> restored;
        // Kept apart from the result, since a failed restore also ends the wait but leaves the
        // result empty.
        bool done = false;
        // The callback writes to this function's locals by reference, so the function must not
        // return before it has run.
        Store::Restore([&](bool ok, std::vector<Product> products) {
            done = true;
            if (ok) {
                restored = std::move(products);
            }
        });
        bwtest::StepUntil([this] { _world->Step(); }, [&] { return done; });
        return restored;
    }

    ResponseValue<Order> Create(OrderType type) {
        return Call<Order>([&](auto callback) { return APIOrders::CreateOrder(type, callback); });
    }
    // The defaults suit an order paid with gems, which has neither transaction nor receipt. The
    // provider is taken from the order itself, so it agrees with what was created.
    ResponseValue<Order> Confirm(const Order& order, std::optional<std::string> transactionId = {},
                                 std::optional<std::string> receipt = {}) {
        return Call<Order>([&](auto callback) {
            return APIOrders::ConfirmOrder(std::string(*order.Id), order.Provider, transactionId, receipt,
                                           callback);
        });
    }
    ResponseValue<Order> Confirm(const Order& order, const Product& purchased) {
        return Confirm(order, purchased.transactionId, purchased.receipt);
    }

    // The two entries cover both ways to pay: zips are bought with gems inside the game, and gems
    // through the app store.
    std::map<OrderType, std::pair<Provider, Quantity>> _catalogue{
        {OrderType::Zips, {Provider::Zarvo, Quantity::_15000}},
        {OrderType::Gems, {Provider::Google, Quantity::_100}},
    };
    std::vector<Store::SubscriptionId> _subscriptions;
    StoreOutcome _outcome;
};

// The receipt's signed purchase data, as the store's receipt carries it.
nlohmann::json PurchaseData(const Product& product) {
    // The receipt nests JSON as text: its Payload is a string holding JSON, whose "json" member is
    // again a string holding JSON. Hence one parse for each of the three levels, two here and one
    // below.
    const auto payload =
        nlohmann::json::parse(nlohmann::json::parse(product.receipt).at("Payload").get<std::string>());
    return nlohmann::json::parse(payload.at("json").get<std::string>());
}

// The receipt with its payload's purchase data and signature replaced.
std::string Resigned(const Product& product, const nlohmann::json& data, const std::string& signature) {
    // Just the Payload is swapped, so the outer store name and transaction id stay genuine. Both
    // dumps are needed to keep the nesting that PurchaseData undoes.
    auto receipt = nlohmann::json::parse(product.receipt);
    receipt["Payload"] = nlohmann::json{{"json", data.dump()}, {"signature", signature}}.dump();
    return receipt.dump();
}

std::string SignatureOf(const Product& product) {
    return nlohmann::json::parse(nlohmann::json::parse(product.receipt).at("Payload").get<std::string>())
        .at("signature")
        .get<std::string>();
}

TEST_F(ClientOrderTest, GemPaidOrderIsChargedOnceAndAnUnaffordableOneRefused) {
    const User before = CurrentUser();
    const auto order = Create(OrderType::Zips);
    ASSERT_TRUE(order && order->Id);
    EXPECT_EQ(order->Status, OrderStatus::Pending);
    // Creating the order leaves the gems alone; they are taken on confirmation.
    EXPECT_EQ(CurrentUser().Gems, before.Gems);

    const auto filled = Confirm(*order);
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->Status, OrderStatus::Filled);
    const User after = CurrentUser();
    EXPECT_EQ(after.Gems, before.Gems - 100);
    EXPECT_EQ(after.Zips, before.Zips + 15000);
    // The order is already filled, so a repeat is a conflict and does not charge again.
    EXPECT_FALSE(Confirm(*order));
    EXPECT_TRUE(RefusedWith(409));

    // The first order took 100 gems and the player now has too few for the same price, so the
    // refusal comes at creation, before there is an order to confirm.
    EXPECT_FALSE(Create(OrderType::Zips));
    EXPECT_TRUE(RefusedWith(402));
    EXPECT_EQ(CurrentUser().Gems, after.Gems);
}

TEST_F(ClientOrderTest, StorePurchaseConfirmsItsOrderOnceWithItsReceipt) {
    // Two identical orders are opened so that one purchase can be tried on both.
    const auto first = Create(OrderType::Gems);
    const auto second = Create(OrderType::Gems);
    ASSERT_TRUE(first && second);
    const int gems = CurrentUser().Gems;

    const StoreOutcome bought = Buy(platform_sdk::GEMS_PACK_ONE);
    ASSERT_TRUE(bought.completed) << bought.failure.value_or("");
    const Product& product = *bought.completed;
    EXPECT_EQ(product.id, platform_sdk::GEMS_PACK_ONE);
    EXPECT_EQ(product.title, "Gems x100");
    EXPECT_EQ(product.price, "1.00");
    ASSERT_FALSE(product.transactionId.empty());
    const auto receipt = nlohmann::json::parse(product.receipt);
    EXPECT_EQ(receipt.at("Store"), "GooglePlay");
    EXPECT_EQ(receipt.at("TransactionID"), product.transactionId);
    // The transaction id appears in the signed data as well as in the outer receipt, and the two
    // must agree.
    EXPECT_EQ(PurchaseData(product).at("orderId"), product.transactionId);
    EXPECT_EQ(PurchaseData(product).at("productId"), platform_sdk::GEMS_PACK_ONE);

    // This refusal must leave the order pending, because the same order is filled just below.
    EXPECT_FALSE(Confirm(*first, product.transactionId));
    EXPECT_TRUE(RefusedWith(400)) << "a store order without its receipt";
    const auto filled = Confirm(*first, product);
    ASSERT_TRUE(filled);
    EXPECT_EQ(std::string(filled->TransactionId.value_or("")), product.transactionId);
    EXPECT_EQ(CurrentUser().Gems, gems + 100);
    // The second order is still unfilled and matches the pack, so the used transaction is the sole
    // reason for the 409.
    EXPECT_FALSE(Confirm(*second, product));
    EXPECT_TRUE(RefusedWith(409)) << "the transaction was used";
    EXPECT_EQ(CurrentUser().Gems, gems + 100);
}

TEST_F(ClientOrderTest, ForgedOrMismatchedReceiptIsRefused) {
    const auto order = Create(OrderType::Gems);
    ASSERT_TRUE(order);
    const int gems = CurrentUser().Gems;
    const StoreOutcome bought = Buy(platform_sdk::GEMS_PACK_ONE);
    // A second real purchase provides a signature and a receipt that the store did make, but for
    // other data.
    const StoreOutcome other = Buy(platform_sdk::GEMS_PACK_FIVE);
    ASSERT_TRUE(bought.completed && other.completed);
    const Product& product = *bought.completed;
    // Changes the pack but not the signature, so the signature no longer fits the data.
    nlohmann::json biggerPack = PurchaseData(product);
    biggerPack["productId"] = platform_sdk::GEMS_PACK_FIVE;

    struct Case {
        const char* what;
        std::string transactionId;
        std::string receipt;
        int status;
    };
    // The first four fail as proof of the claimed transaction and give 403. The last is a
    // consistent receipt, but for the pack of 1000 while the order is for 100, so it gives 400
    // instead.
    const std::vector<Case> cases{
        {"a signature the store did not make", product.transactionId,
         Resigned(product, PurchaseData(product), SignatureOf(*other.completed)), 403},
        {"purchase data changed after signing", product.transactionId,
         Resigned(product, biggerPack, SignatureOf(product)), 403},
        {"another transaction's receipt", product.transactionId, other.completed->receipt, 403},
        {"a receipt that is not JSON", product.transactionId, "receipt", 403},
        {"a genuine receipt of another pack", other.completed->transactionId, other.completed->receipt, 400},
    };
    // The cases share one order, so each refusal has to leave it open for the next case and for
    // the genuine receipt at the end.
    for (const Case& refused : cases) {
        EXPECT_FALSE(Confirm(*order, refused.transactionId, refused.receipt)) << refused.what;
        EXPECT_TRUE(RefusedWith(refused.status)) << refused.what;
    }
    EXPECT_EQ(CurrentUser().Gems, gems);
    EXPECT_TRUE(Confirm(*order, product)) << "the refusals used up neither the order nor the transaction";
    EXPECT_EQ(CurrentUser().Gems, gems + 100);
}

TEST_F(ClientOrderTest, CancelledPurchaseFailsWithTheStoresMessageAndIsNotRestored) {
    Store::SetCancelsPurchases(true);
    const StoreOutcome cancelled = Buy(platform_sdk::GEMS_PACK_TWO);
    EXPECT_FALSE(cancelled.completed);
    EXPECT_EQ(cancelled.failure, Store::CANCELLED_MESSAGE);
    // The cancel switch is still on, so the message also shows that an unknown product is reported
    // ahead of a cancellation.
    const StoreOutcome unknown = Buy("gems_pack_six");
    EXPECT_FALSE(unknown.completed);
    EXPECT_EQ(unknown.failure, "The store sells no product \"gems_pack_six\"");
    const auto restored = Restore();
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->empty());
}

TEST_F(ClientOrderTest, RestoreListsTheAccountsEarlierPurchasesOldestFirst) {
    const StoreOutcome first = Buy(platform_sdk::GEMS_PACK_THREE);
    const StoreOutcome second = Buy(platform_sdk::GEMS_PACK_ONE);
    ASSERT_TRUE(first.completed && second.completed);
    // The purchase made under this account must not show up once the name is switched back, so two
    // entries are expected and not three.
    platform_sdk::StandInSettings::Current().storeAccount = "someone-else";
    ASSERT_TRUE(Buy(platform_sdk::GEMS_PACK_FOUR).completed);
    platform_sdk::StandInSettings::Current().storeAccount = "gina-store";

    const auto restored = Restore();
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Pack three was bought before pack one, so the expected order follows time and not the
        // size of the pack.
        const Product& expected = *(i == 0 ? first : second).completed;
        EXPECT_EQ((*restored)[i].id, expected.id);
        EXPECT_EQ((*restored)[i].price, expected.price);
        EXPECT_EQ((*restored)[i].transactionId, expected.transactionId);
        EXPECT_EQ((*restored)[i].receipt, expected.receipt);
    }

    // Nothing is expected to listen on this port, so the request fails. The check needs nullopt:
    // an empty list would count as a value and fail it.
    platform_sdk::StandInSettings::Current().serviceUrl = "http://127.0.0.1:1/";
    EXPECT_FALSE(Restore()) << "a store that cannot be reached restores nothing";
}

TEST_F(ClientOrderTest, RestartKeepsTheAccountItsLevelsAndOrders) {
    const auto order = Create(OrderType::Zips);
    ASSERT_TRUE(order && Confirm(*order));
    const auto level = Call<SoloLevel>([](auto callback) { return APIGames::PostSoloLevel(callback); });
    ASSERT_TRUE(level && level->Id);
    // Taken after the order is filled and the level started, so the comparison after the restart
    // includes their effect on the balances.
    const User before = CurrentUser();

    RestartBackend();
    EXPECT_EQ(CurrentUser(), before) << "the token issued before the restart still signs in";
    // The 409 shows that the order was kept as filled; a forgotten order would not be a conflict.
    EXPECT_FALSE(Confirm(*order));
    EXPECT_TRUE(RefusedWith(409));
    // The level was started before the restart and still accepts its score, which pays 120 zips
    // for 120 points.
    ASSERT_TRUE(Call<SoloLevel>([&](auto callback) {
        return APIGames::PatchLevel<SoloLevel>(std::string(*level->Id), 120, callback);
    }));
    EXPECT_EQ(CurrentUser().Zips, before.Zips + 120);
}

} // namespace
} // namespace bw::test
