/*
 * Gives each catalogue key a fixed number and ties it to its name through one constexpr table,
 * which MemberName searches from the front. The numbers run from 0 to 18 without gaps, and a
 * std::map keyed by the enum iterates in that order. A new key needs an enumerator, a table entry
 * and a larger array size together.
 */
#pragma once

#include "platform/engine/core/enum_entry.hpp"

#include <array>
#include <string_view>

namespace bw {

// The shop's catalogue keys, in catalogue order; scene settings name them by member name.
enum class ZarvoOrder {
    GemsPackOne = 0,
    GemsPackTwo = 1,
    GemsPackThree = 2,
    GemsPackFour = 3,
    GemsPackFive = 4,
    ZipsPackOne = 5,
    ZipsPackTwo = 6,
    ZipsPackThree = 7,
    ZipsPackFour = 8,
    ZipsPackFive = 9,
    LifeLimited = 10,
    LifeEpic = 11,
    DiscordNitro = 12,
    AmazonGiftCard35 = 13,
    AmazonGiftCard85 = 14,
    Eth50 = 15,
    Eth100 = 16,
    SkinLimited = 17,
    SkinEpic = 18,
};

// The argument is unnamed because only its type matters: it selects this overload among those for
// other enums. More than 19 entries would not compile.
constexpr std::array<engine::EnumEntry<ZarvoOrder>, 19> EnumEntries(ZarvoOrder) {
    return {{{ZarvoOrder::GemsPackOne, "GemsPackOne"},
             {ZarvoOrder::GemsPackTwo, "GemsPackTwo"},
             {ZarvoOrder::GemsPackThree, "GemsPackThree"},
             {ZarvoOrder::GemsPackFour, "GemsPackFour"},
             {ZarvoOrder::GemsPackFive, "GemsPackFive"},
             {ZarvoOrder::ZipsPackOne, "ZipsPackOne"},
             {ZarvoOrder::ZipsPackTwo, "ZipsPackTwo"},
             {ZarvoOrder::ZipsPackThree, "ZipsPackThree"},
             {ZarvoOrder::ZipsPackFour, "ZipsPackFour"},
             {ZarvoOrder::ZipsPackFive, "ZipsPackFive"},
             {ZarvoOrder::LifeLimited, "LifeLimited"},
             {ZarvoOrder::LifeEpic, "LifeEpic"},
             {ZarvoOrder::DiscordNitro, "DiscordNitro"},
             {ZarvoOrder::AmazonGiftCard35, "AmazonGiftCard35"},
             {ZarvoOrder::AmazonGiftCard85, "AmazonGiftCard85"},
             {ZarvoOrder::Eth50, "Eth50"},
             {ZarvoOrder::Eth100, "Eth100"},
             {ZarvoOrder::SkinLimited, "SkinLimited"},
             {ZarvoOrder::SkinEpic, "SkinEpic"}}};
}

// The member name; empty for a value outside the enum.
constexpr std::string_view MemberName(ZarvoOrder order) {
    // ZarvoOrder(5) finds "ZipsPackOne", while ZarvoOrder(19) matches no entry and falls through
    // to the empty view.
    for (const auto& entry : EnumEntries(order)) {
        if (entry.value == order) {
            return entry.name;
        }
    }
    return {};
}

} // namespace bw
