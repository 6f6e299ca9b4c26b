#pragma once

#include "sdk/model/enums.hpp"

#include <string>
#include <string_view>

namespace bw {

// The inline icon of a brawl's bet or reward unit.
class BrawlTypeExtensions {
public:
    // The named gem or zip sprite tag; empty for the units without an icon (ETH, USD).
    static std::string_view ToSpriteString(UnitEnum unit);
    // An amount after its unit's icon, as bets and prizes show: "<sprite name=\"Zip\"> 500".
    static std::string ToAmountString(UnitEnum unit, std::string_view amount);
};

} // namespace bw
