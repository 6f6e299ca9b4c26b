/*
 * Builds the icon tag of a unit and puts it before an amount. A unit without a tag still gets the
 * separating space, so Eth with "5" gives " 5".
 */
#include "sdk/competition/brawl_type_extensions.hpp"

namespace bw {

std::string_view BrawlTypeExtensions::ToSpriteString(UnitEnum unit) {
    switch (unit) {
    case UnitEnum::Gem:
        return "<sprite name=\"Gem\">";
    case UnitEnum::Zip:
        return "<sprite name=\"Zip\">";
    case UnitEnum::Eth:
    case UnitEnum::Usd:
        break;
    }
    return {};
}

std::string BrawlTypeExtensions::ToAmountString(UnitEnum unit, std::string_view amount) {
    std::string text(ToSpriteString(unit));
    text += ' ';
    text += amount;
    return text;
}

} // namespace bw
