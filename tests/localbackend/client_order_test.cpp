#include "sdk/api/api_games.hpp"
#include "sdk/api/api_orders.hpp"
#include "sdk/model/record_form.hpp"
#include "tests/localbackend/client_fixture.hpp"

#include <map>

namespace bw::test {
namespace {

// Orders of two items of the shop's catalogue.
class ClientOrderTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        SignUpAndIn(TestWallet(41), "gina");
    }

    ResponseValue<Order> Create(OrderType type) {
        const auto& [provider, quantity] = _catalogue.at(type);
        CreateOrderDto dto;
        dto.OrderType = type;
        dto.Provider = provider;
        dto.Quantity = quantity;
        dto.GameName = String("breezeway");
        return Call<Order>([&](auto callback) { return APIOrders::CreateOrder(dto, callback); });
    }
    ResponseValue<Order> Confirm(const Order& order, std::optional<std::string> transactionId = {}) {
        return Call<Order>([&](auto callback) {
            return APIOrders::ConfirmOrder(std::string(*order.Id), order.Provider, transactionId, callback);
        });
    }

    std::map<OrderType, std::pair<Provider, Quantity>> _catalogue{
        {OrderType::Zips, {Provider::Zarvo, Quantity::_15000}},
        {OrderType::Gems, {Provider::Google, Quantity::_100}},
    };
};

TEST_F(ClientOrderTest, GemPaidOrderIsChargedOnceAndAnUnaffordableOneRefused) {
    const User before = CurrentUser();
    const auto order = Create(OrderType::Zips);
    ASSERT_TRUE(order && order->Id);
    EXPECT_EQ(order->Status, OrderStatus::Pending);
    EXPECT_EQ(CurrentUser().Gems, before.Gems);

    const auto filled = Confirm(*order);
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->Status, OrderStatus::Filled);
    const User after = CurrentUser();
    EXPECT_EQ(after.Gems, before.Gems - 100);
    EXPECT_EQ(after.Zips, before.Zips + 15000);
    EXPECT_FALSE(Confirm(*order));
    EXPECT_TRUE(RefusedWith(409));

    EXPECT_FALSE(Create(OrderType::Zips));
    EXPECT_TRUE(RefusedWith(402));
    EXPECT_EQ(CurrentUser().Gems, after.Gems);
}

TEST_F(ClientOrderTest, StoreOrderNeedsAnUnusedTransactionId) {
    const auto first = Create(OrderType::Gems);
    const auto second = Create(OrderType::Gems);
    ASSERT_TRUE(first && second);
    const int gems = CurrentUser().Gems;

    EXPECT_FALSE(Confirm(*first));
    EXPECT_TRUE(RefusedWith(400));
    ASSERT_TRUE(Confirm(*first, "store-transaction-1"));
    EXPECT_EQ(CurrentUser().Gems, gems + 100);
    EXPECT_FALSE(Confirm(*second, "store-transaction-1"));
    EXPECT_TRUE(RefusedWith(409));
}

TEST_F(ClientOrderTest, RestartKeepsTheAccountItsLevelsAndOrders) {
    const auto order = Create(OrderType::Zips);
    ASSERT_TRUE(order && Confirm(*order));
    const auto level = Call<SoloLevel>([](auto callback) { return APIGames::PostSoloLevel(callback); });
    ASSERT_TRUE(level && level->Id);
    const User before = CurrentUser();

    RestartBackend();
    EXPECT_EQ(CurrentUser(), before) << "the token issued before the restart still signs in";
    EXPECT_FALSE(Confirm(*order));
    EXPECT_TRUE(RefusedWith(409));
    ASSERT_TRUE(Call<SoloLevel>([&](auto callback) {
        return APIGames::PatchLevel<SoloLevel>(std::string(*level->Id), 120, callback);
    }));
    EXPECT_EQ(CurrentUser().Zips, before.Zips + 120);
}

} // namespace
} // namespace bw::test
