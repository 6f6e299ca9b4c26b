/*
 * Defines enums of the backend's records and the tables that tie their values to member names and
 * wire strings. Specialising EnumInfo is what makes a type a WireEnum, which the JSON codec and
 * the two lookups at the end require. The codec reads a wire string in any letter case or an
 * integer, but writes the wire string only where WRITE_AS_STRING is true, and the number
 * otherwise. The numbers and the wire strings are therefore both part of the JSON format, and a
 * new enumerator needs a row in its table.
 */
#pragma once

#include "sdk/model/field_table.hpp"

namespace bw {

// Zero is a real member, so a default-built Rarity is Practice, and a field marked OMIT_DEFAULT
// leaves Practice out of the written JSON.
enum class Rarity { Practice = 0, Common = 1, Limited = 2, Epic = 3 };
// Counts from one, so the zero of a default-built value is no member and can be told apart from
// Brawl.
enum class LevelType { Brawl = 1, Solo = 2, Tournament = 3 };
enum class UnitEnum { Eth = 1, Gem = 2, Usd = 3, Zip = 4 };
// How an item is paid: gems, zips or money.
enum class Currency { Hard = 0, Soft = 1, Real = 2 };
// Zero is a member here too: a field that was absent from the JSON and not REQUIRED holds whatever
// default its record gives it, and a plain OrderType{} is AmazonGiftCard35.
enum class OrderType {
    AmazonGiftCard35 = 0,
    AmazonGiftCard85 = 1,
    DiscordNitro = 2,
    Eth = 3,
    Gems = 4,
    LivesEpic = 5,
    LivesLimited = 6,
    SkinEpic = 7,
    SkinLimited = 8,
    Zips = 9,
};
enum class Provider { Apple = 0, Google = 1, Immutable = 2, Stripe = 3, Zarvo = 4 };
// The numeric value is the amount itself. The underscore is needed because a C++ identifier cannot
// begin with a digit.
enum class Quantity {
    _1 = 1,
    _10 = 10,
    _50 = 50,
    _100 = 100,
    _200 = 200,
    _300 = 300,
    _600 = 600,
    _1000 = 1000,
    _15000 = 15000,
    _35000 = 35000,
    _60000 = 60000,
    _130000 = 130000,
    _250000 = 250000,
};
enum class NotificationType {
    BrawlResultsAreOut = 0,
    DailyZipsAreLive = 1,
    WorldCupStarts = 2,
    WorldCupIsAboutToFinish = 3,
};
// The unit of a tournament reward and the status of an order live with their records.
enum class TournamentRewardUnit { ETH = 1, GEM = 2, USD = 3, ZIP = 4 };
// Starts at one, so OrderStatus{} is none of the four states and is not mistaken for Cancelled.
enum class OrderStatus { Cancelled = 1, Expired = 2, Filled = 3, Pending = 4 };

template <>
struct EnumInfo<Rarity> {
    // Practice has no wire string of its own and is written by its member name.
    static constexpr std::array MEMBERS{
        EnumMember<Rarity>{Rarity::Practice, "Practice", "Practice"},
        EnumMember<Rarity>{Rarity::Common, "Common", "common"},
        EnumMember<Rarity>{Rarity::Limited, "Limited", "limited"},
        EnumMember<Rarity>{Rarity::Epic, "Epic", "epic"},
    };
    // Governs writing only: Common goes out as "common", while "common", "COMMON" and 1 are all
    // read as Common.
    static constexpr bool WRITE_AS_STRING = true;
};

template <>
struct EnumInfo<LevelType> {
    // The array's length is deduced from its rows, so a row can be added without touching a count.
    static constexpr std::array MEMBERS{
        EnumMember<LevelType>{LevelType::Brawl, "Brawl", "brawl"},
        EnumMember<LevelType>{LevelType::Solo, "Solo", "solo"},
        EnumMember<LevelType>{LevelType::Tournament, "Tournament", "tournament"},
    };
    // Zero has no row, so the writer puts out the number 0 for it in spite of this flag.
    static constexpr bool WRITE_AS_STRING = true;
};

template <>
struct EnumInfo<UnitEnum> {
    // Here the two texts differ in case: MemberName gives "Eth" and WireString gives "ETH".
    static constexpr std::array MEMBERS{
        EnumMember<UnitEnum>{UnitEnum::Eth, "Eth", "ETH"},
        EnumMember<UnitEnum>{UnitEnum::Gem, "Gem", "GEM"},
        EnumMember<UnitEnum>{UnitEnum::Usd, "Usd", "USD"},
        EnumMember<UnitEnum>{UnitEnum::Zip, "Zip", "ZIP"},
    };
    static constexpr bool WRITE_AS_STRING = true;
};

template <>
struct EnumInfo<TournamentRewardUnit> {
    static constexpr std::array MEMBERS{
        EnumMember<TournamentRewardUnit>{TournamentRewardUnit::ETH, "ETH", "ETH"},
        EnumMember<TournamentRewardUnit>{TournamentRewardUnit::GEM, "GEM", "GEM"},
        EnumMember<TournamentRewardUnit>{TournamentRewardUnit::USD, "USD", "USD"},
        EnumMember<TournamentRewardUnit>{TournamentRewardUnit::ZIP, "ZIP", "ZIP"},
    };
    // GEM is written as 2, though "GEM" is still read. UnitEnum has the same numbers and wire
    // strings but is written as text, so exchanging the two types would change the JSON.
    static constexpr bool WRITE_AS_STRING = false;
};

template <>
struct EnumInfo<OrderType> {
    // Renaming an enumerator and its second column leaves the written JSON alone; altering the
    // third column changes what is sent and which strings are accepted.
    static constexpr std::array MEMBERS{
        EnumMember<OrderType>{OrderType::AmazonGiftCard35, "AmazonGiftCard35", "amazon_gift_card_35"},
        EnumMember<OrderType>{OrderType::AmazonGiftCard85, "AmazonGiftCard85", "amazon_gift_card_85"},
        EnumMember<OrderType>{OrderType::DiscordNitro, "DiscordNitro", "discord_nitro"},
        EnumMember<OrderType>{OrderType::Eth, "Eth", "eth"},
        EnumMember<OrderType>{OrderType::Gems, "Gems", "gems"},
        EnumMember<OrderType>{OrderType::LivesEpic, "LivesEpic", "lives_epic"},
        EnumMember<OrderType>{OrderType::LivesLimited, "LivesLimited", "lives_limited"},
        EnumMember<OrderType>{OrderType::SkinEpic, "SkinEpic", "skin_epic"},
        EnumMember<OrderType>{OrderType::SkinLimited, "SkinLimited", "skin_limited"},
        EnumMember<OrderType>{OrderType::Zips, "Zips", "zips"},
    };
    static constexpr bool WRITE_AS_STRING = true;
};

template <>
struct EnumInfo<Provider> {
    static constexpr std::array MEMBERS{
        EnumMember<Provider>{Provider::Apple, "Apple", "apple"},
        EnumMember<Provider>{Provider::Google, "Google", "google"},
        EnumMember<Provider>{Provider::Immutable, "Immutable", "immutable"},
        EnumMember<Provider>{Provider::Stripe, "Stripe", "stripe"},
        EnumMember<Provider>{Provider::Zarvo, "Zarvo", "zarvo"},
    };
    static constexpr bool WRITE_AS_STRING = true;
};

template <>
struct EnumInfo<Quantity> {
    // Both "50" and 50 read as _50. An integer without a row, such as 7, is kept as Quantity(7),
    // but the string "7" is refused.
    static constexpr std::array MEMBERS{
        EnumMember<Quantity>{Quantity::_1, "_1", "1"},
        EnumMember<Quantity>{Quantity::_10, "_10", "10"},
        EnumMember<Quantity>{Quantity::_50, "_50", "50"},
        EnumMember<Quantity>{Quantity::_100, "_100", "100"},
        EnumMember<Quantity>{Quantity::_200, "_200", "200"},
        EnumMember<Quantity>{Quantity::_300, "_300", "300"},
        EnumMember<Quantity>{Quantity::_600, "_600", "600"},
        EnumMember<Quantity>{Quantity::_1000, "_1000", "1000"},
        EnumMember<Quantity>{Quantity::_15000, "_15000", "15000"},
        EnumMember<Quantity>{Quantity::_35000, "_35000", "35000"},
        EnumMember<Quantity>{Quantity::_60000, "_60000", "60000"},
        EnumMember<Quantity>{Quantity::_130000, "_130000", "130000"},
        EnumMember<Quantity>{Quantity::_250000, "_250000", "250000"},
    };
    // Written as a bare number, 50 and not "50".
    static constexpr bool WRITE_AS_STRING = false;
};

template <>
struct EnumInfo<OrderStatus> {
    static constexpr std::array MEMBERS{
        EnumMember<OrderStatus>{OrderStatus::Cancelled, "Cancelled", "cancelled"},
        EnumMember<OrderStatus>{OrderStatus::Expired, "Expired", "expired"},
        EnumMember<OrderStatus>{OrderStatus::Filled, "Filled", "filled"},
        EnumMember<OrderStatus>{OrderStatus::Pending, "Pending", "pending"},
    };
    // Filled is written as 3; its wire string serves reading and WireString.
    static constexpr bool WRITE_AS_STRING = false;
};

template <>
struct EnumInfo<NotificationType> {
    static constexpr std::array MEMBERS{
        EnumMember<NotificationType>{NotificationType::BrawlResultsAreOut, "BrawlResultsAreOut",
                                     "brawl_results_are_out"},
        EnumMember<NotificationType>{NotificationType::DailyZipsAreLive, "DailyZipsAreLive",
                                     "daily_zips_are_live"},
        EnumMember<NotificationType>{NotificationType::WorldCupStarts, "WorldCupStarts", "world_cup_starts"},
        EnumMember<NotificationType>{NotificationType::WorldCupIsAboutToFinish, "WorldCupIsAboutToFinish",
                                     "world_cup_is_about_to_finish"},
    };
    // Written as 0 to 3, so renumbering the enumerators would change the JSON even with the wire
    // strings untouched.
    static constexpr bool WRITE_AS_STRING = false;
};

// The wire string of an enum value ("common" for Common), for query texts and logs.
template <WireEnum E>
constexpr std::string_view WireString(E value) {
    for (const auto& member : EnumInfo<E>::MEMBERS) {
        if (member.value == value) {
            return member.wire;
        }
    }
    // Reached when no row holds the value, such as LevelType zero or an unlisted integer taken
    // from JSON. The JSON writer relies on this empty result to fall back to the number.
    return {};
}

// The member name of an enum value ("Common"), the text form.
template <WireEnum E>
constexpr std::string_view MemberName(E value) {
    for (const auto& member : EnumInfo<E>::MEMBERS) {
        if (member.value == value) {
            return member.name;
        }
    }
    // Empty for a value without a row, as in WireString, so a caller that prints the name has to
    // allow for that.
    return {};
}

} // namespace bw
