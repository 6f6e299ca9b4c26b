/*
 * Holds the shop's fixed price table and looks up an entry by item type and quantity together.
 * Orders are priced from it when created and again when confirmed, so removing a row also stops
 * pending orders for that item.
 */
#include "localbackend/order_price_list.hpp"

#include <array>

namespace bw {

namespace {

// Each row reads type, quantity, price, currency: 15000 zips cost 100 gems. Keep each pair of type
// and quantity unique, because the lookup stops at the first match.
constexpr std::array PRICES{
    OrderPrice{OrderType::Gems, Quantity::_100, 1, UnitEnum::Usd},
    OrderPrice{OrderType::Gems, Quantity::_200, 2, UnitEnum::Usd},
    OrderPrice{OrderType::Gems, Quantity::_300, 3, UnitEnum::Usd},
    OrderPrice{OrderType::Gems, Quantity::_600, 6, UnitEnum::Usd},
    OrderPrice{OrderType::Gems, Quantity::_1000, 10, UnitEnum::Usd},
    OrderPrice{OrderType::Zips, Quantity::_15000, 100, UnitEnum::Gem},
    OrderPrice{OrderType::Zips, Quantity::_35000, 200, UnitEnum::Gem},
    OrderPrice{OrderType::Zips, Quantity::_60000, 300, UnitEnum::Gem},
    OrderPrice{OrderType::Zips, Quantity::_130000, 600, UnitEnum::Gem},
    OrderPrice{OrderType::Zips, Quantity::_250000, 1000, UnitEnum::Gem},
    OrderPrice{OrderType::LivesLimited, Quantity::_1, 15000, UnitEnum::Zip},
    OrderPrice{OrderType::LivesEpic, Quantity::_1, 30000, UnitEnum::Zip},
    OrderPrice{OrderType::DiscordNitro, Quantity::_1, 300, UnitEnum::Gem},
    OrderPrice{OrderType::AmazonGiftCard35, Quantity::_1, 3500, UnitEnum::Gem},
    OrderPrice{OrderType::AmazonGiftCard85, Quantity::_1, 8500, UnitEnum::Gem},
    OrderPrice{OrderType::Eth, Quantity::_50, 5000, UnitEnum::Gem},
    OrderPrice{OrderType::Eth, Quantity::_100, 10000, UnitEnum::Gem},
    OrderPrice{OrderType::SkinLimited, Quantity::_1, 50, UnitEnum::Gem},
    OrderPrice{OrderType::SkinEpic, Quantity::_1, 100, UnitEnum::Gem},
};

} // namespace

// Neither argument is enough alone, as _100 is both a gem pack and an Eth amount. Eth with _50
// gives 5000 gems; Gems with _50 has no row and gives nullopt.
std::optional<OrderPrice> FindOrderPrice(OrderType type, Quantity quantity) {
    for (const auto& entry : PRICES) {
        if (entry.type == type && entry.quantity == quantity) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace bw
