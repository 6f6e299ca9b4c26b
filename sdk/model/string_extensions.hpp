#pragma once

#include "sdk/model/enums.hpp"

#include <string_view>

namespace bw {

// Texts of the rarity modes and currencies: the query and analytics value of a mode, and the inline
// sprite tags of the labels' icon sheet (0 zip, 1 gem, 2 Limited life, 3 Epic life).
class StringExtensions {
public:
    // "practice", "common", "limited" or "epic"; empty for any other value.
    static std::string_view ToJson(Rarity rarity);
    // Gems and zips as their icons, money as "$"; empty for any other value.
    static std::string_view ToSprite(Currency currency);
    // The life icon of Limited and Epic; empty for the modes without lives.
    static std::string_view ToSprite(Rarity rarity);
};

} // namespace bw
