/*
 * Orders each catalogue entry through the client API and compares the backend's answer with the
 * price and currency the shop lists. The fixture signs a player in and fills the balances first.
 * Further tests tie the life prices to their constants and check that the order enum's values and
 * names line up.
 */
#include "sdk/api/api_orders.hpp"
#include "sdk/shop/zarvo_order_catalog.hpp"
#include "tests/localbackend/client_fixture.hpp"
#include "tests/sdk/shop/backend_balance.hpp"

namespace bw::test {
namespace {

UnitEnum WireUnit(Currency currency) {
    switch (currency) {
    case Currency::Hard:
        return UnitEnum::Gem;
    case Currency::Soft:
        return UnitEnum::Zip;
    // Real money leaves the switch and gets the final return, Usd, as would a value outside the
    // enum.
    case Currency::Real:
        break;
    }
    return UnitEnum::Usd;
}

// The shop's catalogue against the backend that sells it.
class ZarvoOrderCatalogTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // Sign-up comes first because SetBackendBalance looks the player up by this same name and
        // fails if there is no such user.
        SignUpAndIn(TestWallet(52), "hana");
        SetBackendBalance(_folder / "backend.sqlite", "hana", 1000000, 1000000);
    }
};

TEST_F(ZarvoOrderCatalogTest, EveryItemIsOrderedAtThePriceTheShopShows) {
    const auto& details = ZarvoOrderCatalog::OrderDetails();
    // The loop below visits just the entries the catalogue has, so a missing enum member would go
    // unnoticed without this size check.
    ASSERT_EQ(ZarvoOrderCatalog::OrdersDto().size(), EnumEntries(ZarvoOrder{}).size());
    for (const auto& [order, dto] : ZarvoOrderCatalog::OrdersDto()) {
        SCOPED_TRACE(std::string(MemberName(order)));
        EXPECT_EQ(std::string_view(dto.GameName.value_or("")), "breezeway");
        const auto created =
            Call<Order>([&](auto callback) { return APIOrders::CreateOrder(dto, callback); });
        ASSERT_TRUE(created.has_value());
        const ZarvoOrderCatalog::OrderDetail& detail = details.at(order);
        EXPECT_EQ(std::string_view(created->Price.value_or("")), std::to_string(detail.price));
        EXPECT_EQ(created->Currency, WireUnit(detail.currency));
        // Compares two truth values, so it fails both for a gem order that names the store and for
        // a money order that doesn't.
        EXPECT_EQ(created->Provider == ZarvoOrderCatalog::PROVIDER, detail.currency == Currency::Real)
            << "only money goes through the store";
    }
}

TEST_F(ZarvoOrderCatalogTest, LivesCostTheirConstants) {
    EXPECT_EQ(ZarvoOrderCatalog::OrderDetails().at(ZarvoOrder::LifeLimited).price,
              ZarvoOrderCatalog::PRICE_LIMITED_LIFE);
    EXPECT_EQ(ZarvoOrderCatalog::OrderDetails().at(ZarvoOrder::LifeEpic).price,
              ZarvoOrderCatalog::PRICE_EPIC_LIFE);
    EXPECT_EQ(ZarvoOrderCatalog::OrderDetails().at(ZarvoOrder::LifeEpic).currency, Currency::Soft);
}

TEST(ZarvoOrderNames, SceneNamesAreTheMemberNamesInCatalogueOrder) {
    const auto entries = EnumEntries(ZarvoOrder{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(entries[i].value), i);
        EXPECT_EQ(MemberName(entries[i].value), entries[i].name);
    }
    EXPECT_EQ(MemberName(ZarvoOrder::AmazonGiftCard85), "AmazonGiftCard85");
    // Values run from 0 without gaps, so a new member with value 19 would make this line fail.
    EXPECT_TRUE(MemberName(static_cast<ZarvoOrder>(19)).empty());
}

} // namespace
} // namespace bw::test
