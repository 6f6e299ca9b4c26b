#pragma once

#include "sdk/model/enums.hpp"

#include <cstdint>
#include <optional>

namespace bw {

// What the shop sells, at what price and in which currency. Gem packs are paid in money through an
// app store; everything else in gems or zips.
struct OrderPrice {
    OrderType type;
    Quantity quantity;
    std::int64_t price;
    UnitEnum currency;

    bool ThroughStore() const { return currency == UnitEnum::Usd; }
};

std::optional<OrderPrice> FindOrderPrice(OrderType type, Quantity quantity);

} // namespace bw
