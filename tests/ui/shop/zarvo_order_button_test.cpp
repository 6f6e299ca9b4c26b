/*
 * Runs shop orders from the tap on a ZarvoOrderButton to the feedback the player reads, for items
 * paid from the balance and for gem packs paid through the store. Most tests place an order with
 * Order(), which steps until the button reports failure or confirmation, and then compare the log,
 * the balance and the analytics. StoreOrderTest adds a store account and a purchase button beside
 * the order button. Some tests replace the OnOrderCreated listeners or call
 * HandleConfirmOrderResponse directly to reach a single stage of the order. Store settings are
 * static, so they have to be put back after a test.
 */
#include "platform/sdk/product_analytics.hpp"
#include "tests/common/closed_port.hpp"
#include "tests/ui/shop/shop_fixture.hpp"
#include "ui/shop/store_sheet.hpp"
#include "ui/shop/zarvo_iap_button.hpp"

namespace bw::test {
namespace {

using engine::LogLevel;

class ZarvoOrderButtonTest : public ShopFixture {
protected:
    void SetUp() override {
        // The base fixture has to be up before the sign-up, which gives the tests a signed-in
        // player with a balance to pay from.
        ShopFixture::SetUp();
        SignUpSocially("ivy@example.com", "ivy");
    }
    // Taps the button and steps until the order has failed or been confirmed.
    std::string Order(ZarvoOrderButton& button) {
        std::string outcome;
        // Registered with `this` as owner so that the same owner can remove it below. The lambda
        // refers to the local `outcome`, so it must not stay registered after the return.
        button.OnOrderFailed.AddListener([&] { outcome = "failed"; }, this);
        button.OnOrderConfirmed.AddListener(
            [&](const bw::Order& order) { outcome = "confirmed " + std::string(MemberName(order.Status)); },
            this);
        Tap(button);
        // A time-out is recorded without leaving the function, so the listeners are still removed
        // and the caller gets an empty string, which matches neither outcome.
        EXPECT_TRUE(StepUntil([&] { return !outcome.empty(); })) << Errors();
        button.OnOrderFailed.RemoveListeners(this);
        button.OnOrderConfirmed.RemoveListeners(this);
        return outcome;
    }
};

TEST_F(ZarvoOrderButtonTest, ALimitedLifeNeedsFifteenThousandZipsAndIsBoughtWithoutTheStore) {
    ZarvoOrderButton& life = AddButton(ZarvoOrder::LifeLimited);
    OpenShop();
    // The arguments are gems, then zips: 14999 is one zip short of the price, and the 100 gems do
    // not make up for it.
    SetBalance(100, 14999);
    EXPECT_FALSE(life.CanOrder());
    EXPECT_EQ(Order(life), "failed");
    EXPECT_EQ(FeedbackText(), "You can't buy this item");
    EXPECT_FALSE(FeedbackIsSuccess());
    EXPECT_EQ(_logs.Count(LogLevel::Message, "Creating Order for: LifeLimited"), 0)
        << "refused before sending";

    // Exactly the price is enough, and paying it leaves 0 zips.
    SetBalance(100, 15000);
    EXPECT_TRUE(life.CanOrder());
    EXPECT_EQ(Order(life), "confirmed Filled");
    EXPECT_EQ(_logs.Count(LogLevel::Message, "Creating Order for: LifeLimited"), 1);
    EXPECT_EQ(FeedbackText(), "Thank you for your purchase!");
    EXPECT_TRUE(FeedbackIsSuccess());
    EXPECT_TRUE(StepUntil([] { return ZarvoUser::GetUser()->Zips == 0; })) << "the refreshed balance";
    const auto purchases = Sent("purchasedPrize");
    ASSERT_EQ(purchases.size(), 1u);
    // The whole map is compared, so an additional or missing parameter fails as well as a wrong
    // value.
    EXPECT_EQ(purchases[0],
              (std::map<std::string, std::string>{
                  {"type", "LivesLimited"}, {"quantity", "1"}, {"price", "15000"}, {"currency", "Soft"}}));
    EXPECT_TRUE(Sent("purchasedIAP").empty());
}

TEST_F(ZarvoOrderButtonTest, SignedOutNothingPricedInGemsOrZipsCanBeOrdered) {
    ZarvoOrderButton& zips = AddButton(ZarvoOrder::ZipsPackOne);
    ZarvoOrderButton& gems = AddButton(ZarvoOrder::GemsPackOne);
    OpenShop();
    // Orderable while signed in, which ties the refusal after Logout() to the missing player
    // rather than to the price.
    EXPECT_TRUE(zips.CanOrder());
    ZarvoUser::Logout();
    EXPECT_FALSE(zips.CanOrder());
    EXPECT_TRUE(gems.CanOrder()) << "the store decides about money";
}

TEST_F(ZarvoOrderButtonTest, TheBlockerCoversTheShopWhileTheOrderIsInFlight) {
    ZarvoOrderButton& zips = AddButton(ZarvoOrder::ZipsPackOne);
    OpenShop();
    ASSERT_TRUE(Free());
    bool blockedWhileCreated = false;
    // Records the blocker from inside the callback, because by the time StepUntil returns the
    // order is over and the shop is free again.
    zips.OnOrderCreated.AddListener([&](const bw::Order&) { blockedWhileCreated = Blocked(); });
    Tap(zips);
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(StepUntil([&] { return Free(); })) << Errors();
    EXPECT_TRUE(blockedWhileCreated);
    EXPECT_EQ(FeedbackText(), "Thank you for your purchase!");
    // The player started with 5000 zips and 100 gems; the pack adds 15000 zips and takes all the
    // gems, giving 20000 and 0.
    EXPECT_TRUE(StepUntil([] { return ZarvoUser::GetUser()->Zips == 5000 + 15000; }));
    EXPECT_EQ(ZarvoUser::GetUser()->Gems, 0);

    // No step follows this tap, so the shop is free because the order was refused locally, not
    // because a reply came back.
    Tap(zips);
    EXPECT_TRUE(Free()) << "refused at once: no gems left";
}

TEST_F(ZarvoOrderButtonTest, AShopClosedDuringAnOrderOpensAgainFree) {
    ZarvoOrderButton& skin = AddButton(ZarvoOrder::SkinEpic);
    OpenShop();
    Tap(skin);
    ASSERT_TRUE(Blocked());
    // Nothing steps between the tap and the reopening, so it is the off and on switch that clears
    // the blocker, not an answer to the order.
    _shop->SetActive(false);
    _shop->SetActive(true);
    EXPECT_TRUE(Free());
}

// Each way an order can fail, with the feedback the player reads.
TEST_F(ZarvoOrderButtonTest, EveryFailureTellsThePlayerAndFreesTheShop) {
    ZarvoOrderButton& skin = AddButton(ZarvoOrder::SkinLimited);
    OpenShop();

    // The backend takes the gems between creation and confirmation (the order was created listening first).
    skin.OnOrderCreated.RemoveAllListeners();
    skin.OnOrderCreated.AddListener([&](const bw::Order& order) {
        // Creation has already succeeded with enough gems, so emptying the balance here makes the
        // confirmation the first stage that can fail.
        SetBackendBalance(_folder / "backend.sqlite", "ivy", 0, 5000);
        skin.ConfirmOrder(order, nullptr);
    });
    EXPECT_EQ(Order(skin), "failed");
    EXPECT_EQ(FeedbackText(), "Something went wrong confirming your order. Please contact our support.");
    EXPECT_EQ(_logs.Count(LogLevel::Message, "Order confirmation failed"), 1);
    EXPECT_TRUE(Free());

    // Gives the gems back; otherwise the button would refuse the order locally and never try the
    // unreachable address.
    SetBalance(100, 5000);
    const bwtest::ClosedPort closed;
    PointTheGameAt(closed.url());
    EXPECT_EQ(Order(skin), "failed");
    EXPECT_EQ(FeedbackText(), "Something went wrong creating your order. Please try again later.");
    // One entry in total: the first order was created and failed only at confirmation, so it adds
    // nothing to this count.
    EXPECT_EQ(_logs.Count(LogLevel::Message, "CreateOrder response is null"), 1);
    EXPECT_FALSE(FeedbackIsSuccess());
    EXPECT_TRUE(Free());
}

class StoreOrderTest : public ZarvoOrderButtonTest {
protected:
    void SetUp() override {
        ZarvoOrderButtonTest::SetUp();
        platform_sdk::StandInSettings::Current().storeAccount = "ivy-store";
    }
    // Both switches are static and would carry over into later tests, so they go back to false
    // before the base fixture is taken down.
    void TearDown() override {
        platform_sdk::Store::SetCancelsPurchases(false);
        StoreSheet::AskThePlayer(false);
        ZarvoOrderButtonTest::TearDown();
    }
    ZarvoOrderButton& AddGemPack() {
        ZarvoOrderButton& pack = AddButton(ZarvoOrder::GemsPackOne);
        // The purchase button sits on the same game object as the order button, which pairs the
        // gem order with the store product to charge.
        ZarvoIAPButton& iap = pack.gameObject().AddComponent<ZarvoIAPButton>();
        iap.productId = "gems_pack_one";
        // Keeps a copy of the product, so a test can still read its receipt and transaction after
        // the callback has returned.
        iap.onPurchaseComplete.AddListener(
            [this](const platform_sdk::Product& product) { _purchased = product; }, this);
        return pack;
    }
    // What the local backend's collector received under this name, once the analytics queue has been sent.
    nlohmann::json Collected(const std::string& name) {
        // Analytics may already be running from an earlier call in the same test, so it is
        // initialised only when needed.
        if (!platform_sdk::ProductAnalytics::IsByteBrewInitialized()) {
            platform_sdk::ProductAnalytics::InitializeByteBrew();
        }
        // The queue has to be empty before the backend is asked, or events still waiting would be
        // missing from the answer.
        EXPECT_TRUE(StepUntil([] { return platform_sdk::ProductAnalytics::WaitingCount() == 0; }));
        const httplib::Result answer = _client->Get("/analytics/events?name=" + name);
        EXPECT_TRUE(answer && answer->status == 200);
        // A failed request gives an empty array, so callers fail on their size checks instead of
        // reading a missing answer.
        return answer ? nlohmann::json::parse(answer->body)["events"] : nlohmann::json::array();
    }

    // Empty until the store completes a purchase, which is how the cancellation test shows that
    // nothing was bought.
    std::optional<platform_sdk::Product> _purchased;
};

TEST_F(StoreOrderTest, AStorePurchaseGoesToAttributionWithItsRevenueAndToAnalyticsWithItsReceipt) {
    ZarvoOrderButton& pack = AddGemPack();
    OpenShop();
    std::string orderId;
    // Attribution is compared with the order's own ID, which is known only once the order exists,
    // so it is picked up at confirmation.
    pack.OnOrderConfirmed.AddListener([&](const bw::Order& order) { orderId = order.Id.value_or(""); });
    ASSERT_EQ(Order(pack), "confirmed Filled");
    ASSERT_TRUE(_purchased.has_value());
    ASSERT_FALSE(orderId.empty());

    const nlohmann::json attribution = Collected("iap4n0");
    ASSERT_EQ(attribution.size(), 1u) << attribution.dump();
    EXPECT_EQ(attribution[0]["kind"], "attribution");
    EXPECT_EQ(attribution[0]["params"]["revenue"], "1");
    EXPECT_EQ(attribution[0]["params"]["currency"], "USD");
    // Attribution carries the backend's order ID here, while the store's transaction ID appears
    // inside the receipt checked at the end.
    EXPECT_EQ(attribution[0]["params"]["transactionId"], orderId);

    const nlohmann::json reports = Collected("googleInAppPurchase");
    ASSERT_EQ(reports.size(), 1u) << reports.dump();
    const nlohmann::json& report = reports[0]["params"];
    EXPECT_EQ(report["store"], "Google Play Store");
    EXPECT_EQ(report["currency"], "USD");
    EXPECT_EQ(report["amount"], "1");
    EXPECT_EQ(report["productId"], "gems_pack_one");
    EXPECT_EQ(report["category"], "Currencies");
    // The purchase data and signature the store put in the receipt's payload, as they are.
    const nlohmann::json payload =
        nlohmann::json::parse(nlohmann::json::parse(_purchased->receipt)["Payload"].get<std::string>());
    EXPECT_EQ(report["receipt"], payload["json"]);
    EXPECT_EQ(report["signature"], payload["signature"]);
    EXPECT_FALSE(report["signature"].get<std::string>().empty());
    // The receipt is JSON inside JSON text: `Payload` is a string to parse, and its `json` field
    // is again a string, which holds the store's `orderId`.
    EXPECT_EQ(nlohmann::json::parse(report["receipt"].get<std::string>())["orderId"],
              _purchased->transactionId);
}

TEST_F(StoreOrderTest, AReceiptWithoutPurchaseDataAndSignatureIsLoggedAndNotReported) {
    ZarvoOrderButton& pack = AddGemPack();
    OpenShop();
    // The cases move inwards: text that does not parse, JSON of the wrong shape, a `Payload` that
    // is missing, not text or not an object, then a payload lacking one of its two fields, and
    // last a `json` field that is an object instead of text.
    const std::vector<std::string> malformed = {
        "",
        "not json",
        "[1]",
        R"({"Store":"GooglePlay","TransactionID":"t"})",
        R"({"Payload":5})",
        R"({"Payload":"not json"})",
        R"({"Payload":"[]"})",
        R"({"Payload":"{\"json\":\"{}\"}"})",
        R"({"Payload":"{\"signature\":\"c2ln\"}"})",
        R"({"Payload":"{\"json\":{},\"signature\":\"c2ln\"}"})",
    };
    // Built by hand and passed straight to the confirmation handler, so neither the store nor an
    // order on the backend is involved.
    bw::Order confirmed;
    confirmed.Id = "order-7";
    confirmed.OrderType = OrderType::Gems;
    confirmed.Quantity = Quantity::_100;
    confirmed.Price = String("1");
    for (std::size_t i = 0; i < malformed.size(); ++i) {
        // The index makes each product ID distinct, so a receipt reported by mistake would name
        // its case.
        const platform_sdk::Product product{"case-" + std::to_string(i), "Gems x100", "1.00", malformed[i],
                                            "t"};
        pack.HandleConfirmOrderResponse(confirmed, &product);
    }
    // A well-formed receipt goes last, which shows that the ten malformed ones did not stop later
    // reports.
    const platform_sdk::Product valid{"valid", "Gems x100", "1.00",
                                      R"({"Payload":"{\"json\":\"{}\",\"signature\":\"c2ln\"}"})", "t"};
    pack.HandleConfirmOrderResponse(confirmed, &valid);

    EXPECT_EQ(_logs.Count(LogLevel::Warning, "holds no purchase data and signature"),
              static_cast<int>(malformed.size()));
    // Ten malformed receipts and one valid one make eleven revenue events, against a single
    // receipt report below.
    EXPECT_EQ(Collected("iap4n0").size(), malformed.size() + 1) << "the revenue counts whatever the receipt";
    const nlohmann::json reports = Collected("googleInAppPurchase");
    ASSERT_EQ(reports.size(), 1u) << reports.dump();
    EXPECT_EQ(reports[0]["params"]["productId"], "valid");
    EXPECT_EQ(reports[0]["params"]["receipt"], "{}");
    EXPECT_EQ(reports[0]["params"]["signature"], "c2ln");
}

TEST_F(StoreOrderTest, AGemPackIsChargedByTheStoreAndItsTransactionCountsOnce) {
    ZarvoOrderButton& pack = AddGemPack();
    OpenShop();
    EXPECT_EQ(Order(pack), "confirmed Filled");
    ASSERT_TRUE(_purchased.has_value());
    EXPECT_FALSE(_purchased->transactionId.empty());
    EXPECT_EQ(FeedbackText(), "Thank you for your purchase!");
    EXPECT_TRUE(StepUntil([] { return ZarvoUser::GetUser()->Gems == 200; })) << "100 gems credited";
    const auto purchases = Sent("purchasedIAP");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].at("type"), "Gems");
    EXPECT_EQ(purchases[0].at("quantity"), "100");
    EXPECT_EQ(purchases[0].at("currency"), "Real");

    // A second order confirmed with the same store transaction is refused.
    const platform_sdk::Product used = *_purchased;
    // Without the existing listeners the second order does not go to the store for a new
    // transaction; the replacement confirms it with the one already spent.
    pack.OnOrderCreated.RemoveAllListeners();
    pack.OnOrderCreated.AddListener([&](const bw::Order& order) { pack.ConfirmOrder(order, &used); }, this);
    EXPECT_EQ(Order(pack), "failed");
    EXPECT_EQ(FeedbackText(), "Something went wrong confirming your order. Please contact our support.");
    EXPECT_TRUE(Free());
}

TEST_F(StoreOrderTest, ACancelledPurchaseTellsTheStoresMessageAndFreesTheShop) {
    platform_sdk::Store::SetCancelsPurchases(true);
    ZarvoOrderButton& pack = AddGemPack();
    OpenShop();
    EXPECT_EQ(Order(pack), "failed");
    EXPECT_EQ(FeedbackText(), platform_sdk::Store::CANCELLED_MESSAGE);
    EXPECT_FALSE(FeedbackIsSuccess());
    EXPECT_TRUE(Free());
    // Neither the completion callback nor the purchase event may follow a cancelled payment.
    EXPECT_FALSE(_purchased.has_value());
    EXPECT_TRUE(Sent("purchasedIAP").empty());
}

TEST_F(StoreOrderTest, AStoreThatShouldAskThePlayerWithoutASheetCancelsAndSaysSo) {
    // The store is told to ask the player, but this test adds no StoreSheet, so the purchase ends
    // as a cancellation.
    StoreSheet::AskThePlayer(true);
    ZarvoOrderButton& pack = AddGemPack();
    OpenShop();
    EXPECT_EQ(Order(pack), "failed");
    EXPECT_EQ(FeedbackText(), platform_sdk::Store::CANCELLED_MESSAGE);
    EXPECT_EQ(_logs.Count(LogLevel::Warning, "The store has no sheet to ask the player"), 1);
    EXPECT_TRUE(Free());
}

struct PriceCase {
    const char* text;
    // The price text expected in the event, or nullopt when no event may be sent and one format
    // warning is due.
    std::optional<std::string> reported;
};

class PriceTextTest : public ZarvoOrderButtonTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTextTest, ThePriceIsReportedAsItReadsOrNotAtAll) {
    ZarvoOrderButton& nitro = AddButton(ZarvoOrder::DiscordNitro);
    OpenShop();
    bw::Order confirmed;
    confirmed.OrderType = OrderType::DiscordNitro;
    confirmed.Quantity = Quantity::_1;
    confirmed.Price = String(GetParam().text);
    // A null product stands for an order without a store purchase, so the price is reported
    // through "purchasedPrize".
    nitro.HandleConfirmOrderResponse(confirmed, nullptr);

    const auto sent = Sent("purchasedPrize");
    if (GetParam().reported) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].at("price"), *GetParam().reported);
        EXPECT_EQ(sent[0].at("currency"), "Hard");
        EXPECT_EQ(_logs.Count(LogLevel::Warning, "The price string is not in a correct format."), 0);
    } else {
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(_logs.Count(LogLevel::Warning, "The price string is not in a correct format."), 1);
    }
}

// Surrounding spaces are dropped, so " 300 " becomes "300", while "4.5" is not padded to "4.50".
// Letters, a decimal comma and empty text are rejected.
INSTANTIATE_TEST_SUITE_P(Texts, PriceTextTest,
                         testing::Values(PriceCase{"4.99", "4.99"}, PriceCase{" 300 ", "300"},
                                         PriceCase{"4.5", "4.5"}, PriceCase{"abc", std::nullopt},
                                         PriceCase{"4,99", std::nullopt}, PriceCase{"", std::nullopt}));

} // namespace
} // namespace bw::test
