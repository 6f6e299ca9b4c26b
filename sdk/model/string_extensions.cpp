/*
 * Maps enum values to fixed texts; the returned views point at string literals, so they stay valid
 * for the whole run.
 */
#include "sdk/model/string_extensions.hpp"

namespace bw {

std::string_view StringExtensions::ToJson(Rarity rarity) {
    switch (rarity) {
    case Rarity::Practice:
        return "practice";
    case Rarity::Common:
        return "common";
    case Rarity::Limited:
        return "limited";
    case Rarity::Epic:
        return "epic";
    }
    // Reached only by a value outside the cases above; with no default label, the compiler can
    // warn when a new enumerator is not handled.
    return {};
}

std::string_view StringExtensions::ToSprite(Currency currency) {
    switch (currency) {
    case Currency::Hard:
        return "<sprite=1>";
    case Currency::Soft:
        return "<sprite=0>";
    case Currency::Real:
        return "$";
    }
    return {};
}

std::string_view StringExtensions::ToSprite(Rarity rarity) {
    switch (rarity) {
    case Rarity::Limited:
        return "<sprite=2>";
    case Rarity::Epic:
        return "<sprite=3>";
    case Rarity::Practice:
    case Rarity::Common:
        break;
    }
    return {};
}

} // namespace bw
