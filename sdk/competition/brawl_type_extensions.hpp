#pragma once

#include "sdk/model/enums.hpp"

#include <string_view>

namespace bw {

// The inline icon of a brawl's bet or reward unit.
class BrawlTypeExtensions {
public:
    // The named gem or zip sprite tag; empty for the units without an icon (ETH, USD).
    static std::string_view ToSpriteString(UnitEnum unit);
};

} // namespace bw
