/*
 * Checks that records survive a trip through JSON and that the reader and writer keep the
 * backend's conventions. The Fill overloads walk a record's field table and give its members
 * values, so the round trip covers the types in ModelRecords without a test for each. The
 * remaining tests fix literal texts: omitted defaults, accepted spellings, error paths, number
 * limits, nesting depth and padding. CheckRecordJson selects a record by name at run time, which
 * lets the error cases stand in one table.
 */
#include "sdk/model/json.hpp"
#include "sdk/model/record_check.hpp"
#include "sdk/model/record_form.hpp"
#include "sdk/model/records.hpp"

#include <gtest/gtest.h>

namespace {

// Fills every member of a record with a value that is not its default, nesting records `depth` levels deep,
// so that a round trip exercises every row of every table.
inline void Fill(std::int32_t& value, int) {
    value = 250;
}
inline void Fill(bool& value, int) {
    value = true;
}
inline void Fill(bw::String& value, int) {
    // The quotes need escaping and the accented letter takes more than one byte, so both paths of
    // the string code are used.
    value = "text \"quoted\" é";
}
inline void Fill(bw::DateTime& value, int) {
    value = *bw::DateTime::Parse("2024-03-01T12:30:45.125Z");
}
inline void Fill(bw::Decimal& value, int) {
    // This is -25 with one decimal place, -2.5: a sign and a fraction in one value.
    value = bw::Decimal{-25, 1};
}
template <bw::WireEnum E>
void Fill(E& value, int) {
    // The value comes from the enum's own table, so it has a wire string to write and read back.
    value = bw::EnumInfo<E>::MEMBERS.back().value;
}
template <class V>
void Fill(std::optional<V>& value, int depth) {
    value.emplace();
    Fill(*value, depth);
}
// FillRecord and the overloads for references and lists call each other. They have to be declared
// before FillRecord, because argument lookup searches the namespace of the records and not this
// one.
template <bw::Record R>
void Fill(bw::Ref<R>& value, int depth);
template <bw::Record R>
void Fill(bw::List<R>& value, int depth);
template <bw::Record R>
void FillRecord(R& record, int depth) {
    // The table is a tuple of field descriptions. The fold visits them in order and reaches the
    // member through its pointer, and overload resolution picks the Fill that fits its type.
    std::apply([&](const auto&... fields) { (Fill(record.*fields.member, depth), ...); }, R::Fields());
}
template <bw::Record R>
void Fill(bw::Ref<R>& value, int depth) {
    // At depth 0 the reference stays null. This ends the recursion, since users hold wallets and
    // wallets hold users.
    if (depth > 0) {
        FillRecord(value.Emplace(), depth - 1);
    }
}
template <bw::Record R>
void Fill(bw::List<R>& value, int depth) {
    // At depth 0 the list stays absent; otherwise it gets exactly one filled item.
    if (depth > 0) {
        value.emplace();
        FillRecord(value->emplace_back(), depth - 1);
    }
}

template <bw::Record T>
bool HasRequiredMember() {
    // True as soon as one field carries the flag; a table without such a field gives false.
    return std::apply([](const auto&... fields) { return (fields.Has(bw::field::REQUIRED) || ...); },
                      T::Fields());
}

template <bw::Record T>
void ExpectRoundTrip(const T& record) {
    for (const auto style : {bw::JsonStyle::Compact, bw::JsonStyle::Indented}) {
        const std::string json = bw::ToJson(record, style);
        T decoded;
        const auto result = bw::FromJson(json, decoded);
        ASSERT_TRUE(result) << result.error << "\n" << json;
        // Writing the decoded record again must give the same text. This check works for records
        // that have no equality of their own, which the block below leaves out.
        EXPECT_EQ(bw::ToJson(decoded, style), json);
        if constexpr (bw::FullRecord<T>) {
            EXPECT_EQ(decoded, record);
            EXPECT_EQ(bw::GetHashCode(decoded), bw::GetHashCode(record));
            EXPECT_EQ(bw::ToString(decoded), bw::ToString(record));
        }
    }
}

template <bw::Record... T>
void ExpectRoundTrips(bw::TypeList<T...>) {
    (
        [] {
            // The trace names the record in failure messages. It ends with the lambda called for
            // this type, so it does not leak into the next one.
            SCOPED_TRACE(std::string(T::NAME));
            T filled;
            // Depth 2 fills the record, the records it refers to and those below them, and leaves
            // the next level null.
            FillRecord(filled, 2);
            ExpectRoundTrip(filled);
            // A default record with a required member would be written without a value for it and
            // then refused by the reader, so it cannot make the round trip.
            if (!HasRequiredMember<T>()) {
                ExpectRoundTrip(T{});
            }
        }(),
        ...);
}

TEST(RecordJson, EveryRecordRoundTripsFilledAndEmpty) {
    ExpectRoundTrips(bw::ModelRecords{});
}

std::string Compact(const auto& record) {
    return bw::ToJson(record, bw::JsonStyle::Compact);
}

TEST(RecordJson, WritingFollowsTheTablesOrderAndOmitsMarkedDefaults) {
    bw::User user;
    user.Username = "bob";
    // Gems and email are missing because their defaults are marked to be omitted, while the other
    // null members are written as null. The order is that of the table and not the order of
    // assignment.
    EXPECT_EQ(Compact(user), R"({"paginationId":null,"username":"bob","wallet":null})");

    // The rarity is left out when it was not set, as in the third case. Practice is written
    // although it is the value other records start with, so being set decides here and not the
    // value.
    bw::StartLevelDto solo;
    solo.AvatarRarity = bw::Rarity::Common;
    EXPECT_EQ(Compact(solo), R"({"avatarRarity":"common"})");
    bw::StartLevelDto practice;
    practice.AvatarRarity = bw::Rarity::Practice;
    EXPECT_EQ(Compact(practice), R"({"avatarRarity":"Practice"})");
    bw::StartLevelDto brawl;
    brawl.BrawlTypeId = "b-1";
    EXPECT_EQ(Compact(brawl), R"({"brawlTypeId":"b-1"})");

    const bw::CreateOrderDto order{bw::OrderType::Gems, bw::Provider::Google, "breezeway",
                                   bw::Quantity::_1000};
    // The quantity is written as a bare number, unlike the other two enums of this record, which
    // are written as strings.
    EXPECT_EQ(Compact(order),
              R"({"type":"gems","provider":"google","gameName":"breezeway","quantity":1000})");

    bw::UserExistRequest exist;
    // An empty username is omitted just like an absent one.
    exist.username = "";
    exist.address = "0xab";
    EXPECT_EQ(Compact(exist), R"({"address":"0xab"})");

    bw::BrawlType brawlType;
    // The bet amount is an integer in the record but a string on the wire: 250 is written as
    // "250".
    brawlType.BetAmount = 250;
    brawlType.BetUnit = bw::UnitEnum::Zip;
    EXPECT_EQ(Compact(brawlType),
              R"({"players":0,"id":null,"game":null,"rarity":"Practice","betAmount":"250",)"
              R"("betUnit":"ZIP","levels":null,"rewards":null})");

    bw::TournamentReward reward;
    // This UnitEnum is nested in the record and is written as its integer, whereas the shared
    // bw::UnitEnum above is written as a string.
    reward.Unit = bw::TournamentReward::UnitEnum::GEM;
    reward.Position = bw::Decimal{25, 1};
    EXPECT_EQ(Compact(reward), R"({"game":null,"rarity":"Practice","amount":null,"unit":2,"position":2.5})");

    bw::ExistReturnDto indented;
    indented.Exist = true;
    // Without a style argument the writer indents by two spaces.
    EXPECT_EQ(bw::ToJson(indented), "{\n  \"exist\": true\n}");
}

TEST(RecordJson, ReadingRulesOfTheBackend) {
    bw::Order order;
    // Enum strings match without regard to case, and an enum may also arrive as an integer, such
    // as currency 2. The unknown member is skipped together with its nested content.
    ASSERT_TRUE(bw::FromJson(R"({"id":"o1","type":"GEMS","status":"FiLLeD","quantity":"1000","currency":2,)"
                             R"("provider":"apple","unknown":{"deep":[1,2]},"price":null})",
                             order));
    EXPECT_EQ(order.OrderType, bw::OrderType::Gems);
    EXPECT_EQ(order.Status, bw::Order::StatusEnum::Filled);
    EXPECT_EQ(order.Quantity, bw::Quantity::_1000);
    EXPECT_EQ(order.Currency, bw::UnitEnum::Gem);
    EXPECT_FALSE(order.Price.has_value());
    // The status was read from a string and is still written as its integer, so reading accepts
    // more forms than writing produces.
    EXPECT_NE(Compact(order).find(R"("status":3,"quantity":1000,)"), std::string::npos);

    // The quantity arrived as a string above; the plain number has to give the same value.
    ASSERT_TRUE(bw::FromJson(R"({"id":"o1","quantity":1000})", order));
    EXPECT_EQ(order.Quantity, bw::Quantity::_1000);

    bw::BrawlType brawlType;
    ASSERT_TRUE(bw::FromJson(R"({"betAmount":"-250"})", brawlType));
    EXPECT_EQ(brawlType.BetAmount, -250);

    // Absent and null optionals have no value; a present zero has one, and nulls are written as null.
    std::vector<bw::TournamentLevel> levels;
    ASSERT_TRUE(bw::FromJson(R"([{"id":"a","zips":null},{"id":"b","position":0,"zips":3}])", levels));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_FALSE(levels[0].Zips.has_value());
    EXPECT_FALSE(levels[0].Position.has_value());
    EXPECT_EQ(levels[1].Position, 0);
    EXPECT_EQ(levels[1].Zips, 3);
    EXPECT_NE(Compact(levels[0]).find(R"("zips":null,"position":null,"tournament":null)"), std::string::npos);

    // A user written without its default gems and email reads back the same.
    bw::User user;
    user.Email = std::nullopt;
    bw::User reread;
    // The omitted members are not in the text, so the reader leaves them at the defaults of the
    // new record.
    ASSERT_TRUE(bw::FromJson(Compact(user), reread));
    EXPECT_EQ(reread.Gems, 0);
    EXPECT_FALSE(reread.Email.has_value());

    bw::User dated;
    // 14:30 at +02:00 is 12:30 UTC, and the offset is not kept when the date is written again.
    ASSERT_TRUE(bw::FromJson(R"({"nextZipsClaim":"2024-03-01T14:30:00+02:00"})", dated));
    EXPECT_EQ(Compact(dated), R"({"paginationId":null,"username":null,"wallet":null,)"
                              R"("nextZipsClaim":"2024-03-01T12:30:00Z"})");
}

TEST(RecordJson, MalformedInputIsRefusedWithPathAndReason) {
    struct Case {
        // Name under which CheckRecordJson finds the record type.
        std::string_view record;
        std::string_view json;
        // The path to the faulty member, a colon and the reason. At the root the path and the
        // colon are left out.
        std::string_view error;
    };
    // Integers have to be written as plain digits, so 1e2 is refused although its value is whole.
    // The path joins members with dots and list positions in brackets, as in
    // wallet.avatars[0].rarity. A missing member is reported at the record that lacks it, here
    // scores[1], because it has no position of its own.
    const Case cases[] = {
        {"User", R"({"gems":"3"})", "gems: expected an int32"},
        {"User", R"({"gems":3000000000})", "gems: expected an int32"},
        {"User", R"({"gems":1.5})", "gems: expected an int32"},
        {"User", R"({"gems":1e2})", "gems: expected an int32"},
        {"User", R"({"gems":-2147483649})", "gems: expected an int32"},
        {"User", R"({"username":5})", "username: expected a string"},
        {"User", R"({"wallet":{"avatars":[{"rarity":"legendary"}]}})",
         R"(wallet.avatars[0].rarity: "legendary" is not one of the enum's wire strings)"},
        {"Avatar", R"({"rarity":3000000000})", "rarity: 3000000000 is outside the enum's range"},
        {"Avatar", R"({"rarity":true})", "rarity: expected an enum string or integer"},
        {"User", R"({"nextZipsClaim":"2024-02-30T00:00:00Z"})",
         R"(nextZipsClaim: "2024-02-30T00:00:00Z" is not an ISO 8601 date-time)"},
        {"User", R"({"nextZipsClaim":"yesterday"})",
         R"(nextZipsClaim: "yesterday" is not an ISO 8601 date-time)"},
        {"User", R"({"nextZipsClaim":1700000000})", "nextZipsClaim: expected an ISO 8601 date-time string"},
        {"User", R"({"wallet":"0x1"})", "wallet: expected an object"},
        {"User", R"([1])", "expected an object"},
        {"User", "null", "expected an object"},
        {"TournamentLevel", R"({"score":1})", R"(required member "id" is missing)"},
        {"TournamentLevel", R"({"id":null})", "id: required member is null"},
        {"TournamentLevel", R"({"id":"a","scores":[{"id":"b"},{"score":2}]})",
         R"(scores[1]: required member "id" is missing)"},
        {"Game", R"({"levels":[null]})", "levels[0]: null is not a record"},
        {"BrawlType", R"({"betAmount":250})", "betAmount: expected a string holding an integer"},
        {"BrawlType", R"({"betAmount":"2.5"})", "betAmount: Invalid integer value"},
        {"BrawlType", R"({"betAmount":null})", "betAmount: Invalid integer value"},
        {"Order", R"({"status":"done"})", R"(status: "done" is not one of the enum's wire strings)"},
        {"TournamentReward", R"({"position":"1"})", "position: expected a number"},
        {"TournamentReward", R"({"position":1e-29})", "position: the number does not fit a decimal"},
    };
    for (const Case& c : cases) {
        const auto check = bw::CheckRecordJson(c.record, c.json);
        // An empty result would mean that the record name is unknown, which is a mistake in the
        // table above and not a refusal of the JSON.
        ASSERT_TRUE(check.has_value());
        EXPECT_FALSE(check->ok) << c.json;
        EXPECT_EQ(check->error, c.error) << c.json;
    }
    // Broken text, at the top and inside nested records and lists.
    const std::pair<std::string_view, std::string_view> broken[] = {
        {"User", R"({"gems":3)"},
        {"User", R"({"gems":)"},
        {"User", ""},
        {"User", "nul"},
        {"User", R"({"gems":3} x)"},
        {"User", "\xff"},
        {"User", R"({"gems":012})"},
        {"User", R"({"gems":-})"},
        {"User", R"({"gems":3x})"},
        {"User", R"({"wallet":{,)"},
        {"User", R"({"wallet":{"a")"},
        {"User", R"({"username":"x","wallet":{"address":"abc")"},
        {"GameUser", R"({"rarities":[{"trialsLeft"z 1}]})"},
        {"User", R"({"wallet":{"avatars":[{"rarity":"epic"},)"},
        {"User", R"({"wallet":{"avatars":[{"lives":1}}})"},
        {"User", R"({"\uZZZZ":1})"},
        {"TournamentReward", R"({"position":01})"},
        {"TournamentReward", R"({"position":1.})"},
        {"TournamentReward", R"({"position":-})"},
    };
    for (const auto& [record, json] : broken) {
        const auto check = bw::CheckRecordJson(record, json);
        ASSERT_TRUE(check.has_value());
        EXPECT_FALSE(check->ok) << json;
        // rfind with position 0 tests for a prefix. The details after it may change without
        // breaking the test.
        EXPECT_EQ(check->error.rfind("malformed JSON", 0), 0u) << json << ": " << check->error;
    }
}

TEST(RecordJson, EnumIntegersOutsideTheTableKeepTheirValue) {
    bw::Avatar avatar;
    ASSERT_TRUE(bw::FromJson(R"({"rarity":7})", avatar));
    // The integer is stored as it came, without falling back to a default, so a value added by the
    // backend survives reading and writing. With no name in the table, the text form shows the
    // number.
    EXPECT_EQ(int(avatar.Rarity), 7);
    EXPECT_NE(bw::ToString(avatar).find("\n  Rarity: 7\n"), std::string::npos) << bw::ToString(avatar);
    EXPECT_NE(Compact(avatar).find(R"("rarity":7,)"), std::string::npos) << Compact(avatar);

    bw::Order order;
    ASSERT_TRUE(bw::FromJson(R"({"status":-1,"quantity":3})", order));
    EXPECT_EQ(int(order.Status), -1);
    EXPECT_EQ(int(order.Quantity), 3);
    EXPECT_NE(Compact(order).find(R"("status":-1,"quantity":3,)"), std::string::npos) << Compact(order);
}

TEST(RecordJson, EscapedMemberNamesAreRecognised) {
    bw::TournamentLevel level;
    ASSERT_TRUE(bw::FromJson(R"({"i\u0064":"a","sc\u006fre":3,"\u0075ser":{"username":"u"},"x\u0041":1,)"
                             R"("sco\"re":5})",
                             level));
    EXPECT_EQ(*level.Id, "a");
    EXPECT_EQ(level.Score, 3);
    EXPECT_EQ(*level.User->Username, "u");
    bw::User user;
    ASSERT_TRUE(bw::FromJson(R"({"profilePictureUr\u006c":"p","claimedFirstWorldCupRewardA\u0074":)"
                             R"("2024-01-01T00:00:00Z"})",
                             user));
    EXPECT_EQ(*user.ProfilePictureUrl, "p");
    EXPECT_FALSE(user.ClaimedFirstWorldCupRewardAt.IsMin());
}

TEST(RecordJson, DecimalsKeepEveryDigitTheyHold) {
    // The largest value is 2 to the power of 96 minus 1, and 28 decimal places are the finest
    // step. Zero is accepted with an exponent far outside that range, because its value stays
    // zero.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"12345678901234567890", "12345678901234567890"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        {"-1e-28", "-0.0000000000000000000000000001"},
        {"1.5E3", "1500"},
        {"2.50", "2.5"},
        {"0e99999999999", "0"},
    };
    bw::TournamentReward reward;
    for (const auto& [number, written] : cases) {
        // The record is reused, so each read has to replace the position left by the previous
        // case.
        ASSERT_TRUE(bw::FromJson(R"({"position":)" + std::string(number) + "}", reward)) << number;
        EXPECT_NE(Compact(reward).find(R"("position":)" + std::string(written) + "}"), std::string::npos)
            << Compact(reward);
    }
    // One more than the largest value is refused and not rounded.
    EXPECT_FALSE(bw::FromJson(R"({"position":79228162514264337593543950336})", reward));
}

// A chain of records `levels` deep: users and wallets in turn, ending in an empty one.
std::string NestedUsers(int levels) {
    std::string json;
    for (int level = 1; level < levels; ++level) {
        // The root is a user, so odd levels open a wallet and even ones a user. NestedUsers(3)
        // gives {"wallet":{"user":{}}}. The argument has to be at least 1, as levels - 1 becomes
        // the number of closing braces.
        json += level % 2 == 1 ? R"({"wallet":)" : R"({"user":)";
    }
    return json + "{}" + std::string(std::size_t(levels - 1), '}');
}

TEST(RecordJson, RecordsNestedDeeperThanSixtyFourLevelsAreRefused) {
    bw::User user;
    EXPECT_TRUE(bw::FromJson(NestedUsers(64), user));
    // Level 65 is reached through the "user" opened at level 64, so both texts fail at the same
    // place. The one with 30000 levels shows that reading stops there and does not recurse to the
    // end.
    for (const int levels : {65, 30000}) {
        const auto result = bw::FromJson(NestedUsers(levels), user);
        EXPECT_FALSE(result) << levels;
        EXPECT_TRUE(result.error.ends_with(".user: nested deeper than 64 levels")) << result.error;
    }
    // Lists count as a level too: the root list and its record, then the record's wallet.
    std::vector<bw::User> users;
    // The list takes one level and the users 63, which makes exactly 64; one user more is too
    // deep.
    EXPECT_TRUE(bw::FromJson("[" + NestedUsers(63) + "]", users));
    EXPECT_FALSE(bw::FromJson("[" + NestedUsers(64) + "]", users));
}

TEST(RecordJson, IntegersAreReadWhole) {
    // The smallest value is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied. The other cases cover minus zero, a space after the number and
    // the largest value.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {R"({"gems":0})", 0},
        {R"({"gems":-0})", 0},
        {R"({"gems":-12 , "zips":1})", -12},
        {R"({"gems":999999999})", 999999999},
        {R"({"gems":2147483647})", 2147483647},
        {R"({"gems":-2147483648})", -2147483647 - 1},
    };
    for (const auto& [json, gems] : cases) {
        bw::User user;
        ASSERT_TRUE(bw::FromJson(json, user)) << json;
        EXPECT_EQ(user.Gems, gems) << json;
    }
}

TEST(RecordJson, MemberNamesMatchWholeKeysOnly) {
    bw::TournamentLevel level;
    // The wrong names are a shortened "score", a lengthened "scores", a lengthened "score" and one
    // with another case. Member names are case-sensitive, unlike enum strings, so just the 3 is
    // taken and the list stays absent.
    ASSERT_TRUE(bw::FromJson(R"({"id":"a","scor":1,"scores0":[],"score":3,"scorex":4,"Score":5})", level));
    EXPECT_EQ(level.Score, 3);
    EXPECT_FALSE(level.Scores);
    bw::User user;
    // Long names are compared to their end as well: one character more or less is an unknown
    // member.
    ASSERT_TRUE(bw::FromJson(R"({"profilePictureUrlX":"x","profilePictureUr":"y",)"
                             R"("claimedFirstWorldCupRewardAt":"2024-01-01T00:00:00Z"})",
                             user));
    EXPECT_FALSE(user.ProfilePictureUrl);
    EXPECT_FALSE(user.ClaimedFirstWorldCupRewardAt.IsMin());
}

// A text without spare capacity past its end is copied before it is read; read in place, the reader would
// run past the end of the string (the sanitizer build catches that).
TEST(RecordJson, TextWithoutPaddingIsReadFromACopy) {
    std::string exact = R"([{"id":"first level","score":7}])";
    // The standard treats this as a request that may be ignored, so the assertions below check the
    // padding before the test relies on it.
    exact.shrink_to_fit();
    std::string padded = exact;
    padded.reserve(padded.size() + bw::JSON_PADDING);
    // A view carries no capacity, so the constructor taking one cannot tell whether there is room
    // behind the text.
    ASSERT_FALSE(bw::JsonText(std::string_view(exact)).Padded());
    ASSERT_TRUE(bw::JsonText(padded).Padded());
    for (const std::string* text : {&exact, &padded}) {
        bw::RecordList<bw::TournamentLevel> list;
        ASSERT_TRUE(bw::FromJson(std::string_view(*text), list));
        // The same list is read into again. Its size of 1 afterwards shows that reading replaces
        // the items and does not append to them.
        ASSERT_TRUE(bw::FromJson(*text, list));
        ASSERT_EQ(list.Size(), 1u);
        EXPECT_EQ(*list[0].Id, "first level");
    }
}

TEST(RecordJson, LargeListsKeepTheirItemsInPlaceAndSortByPointer) {
    bw::RecordList<bw::TournamentLevel> list;
    ASSERT_TRUE(bw::FromJson(R"([{"id":"a","score":5,"user":{"username":"ann"}},{"id":"b","score":9},)"
                             R"({"id":"c","score":5}])",
                             list));
    ASSERT_EQ(list.Size(), 3u);
    // Joins the ids into one word, so an order can be compared at a glance. It dereferences the
    // id, which is a required member and therefore present after a successful read.
    const auto order = [](const std::vector<const bw::TournamentLevel*>& levels) {
        std::string ids;
        for (const auto* level : levels) {
            ids += *level->Id;
        }
        return ids;
    };
    // a and c tie with 5 points and keep the order of the list in both directions: "bac" downwards
    // and "acb" upwards. A plain reversal would put c before a.
    EXPECT_EQ(order(list.SortedBy(&bw::TournamentLevel::Score, std::greater<>())), "bac");
    EXPECT_EQ(order(list.SortedBy(&bw::TournamentLevel::Score)), "acb");
    // The key may also be computed by a callable, here the id as a string.
    EXPECT_EQ(
        order(list.SortedBy([](const auto& level) { return std::string(*level.Id); }, std::greater<>())),
        "cba");
    // The sorted result points at the items inside the list and does not copy them, so it must not
    // be used after the list is gone.
    EXPECT_EQ(&list[1], list.SortedBy(&bw::TournamentLevel::Score, std::greater<>()).front());

    // A copy outlives the list that held the original.
    bw::TournamentLevel kept = list[0];
    list = {};
    EXPECT_EQ(*kept.User->Username, "ann");

    bw::RecordList<bw::TournamentLevel> failed;
    // The first item is valid, but the second lacks its id. A failed read leaves the list empty
    // and does not hand out the items read so far.
    EXPECT_FALSE(bw::FromJson(R"([{"id":"a"},{"score":1}])", failed));
    EXPECT_TRUE(failed.Empty());
}

TEST(RecordCheck, NamesEveryModelRecordAndRefusesOthers) {
    for (const std::string_view name : bw::ModelRecordNames()) {
        // Just the name is checked here: records with required members refuse "{}", yet they still
        // give a result.
        EXPECT_TRUE(bw::CheckRecordJson(name, "{}").has_value()) << name;
    }
    EXPECT_FALSE(bw::CheckRecordJson("LevelBase", "{}").has_value());
    const auto check = bw::CheckRecordJson("ExistReturnDto", R"({ "exist" : true, "other": 1 })");
    ASSERT_TRUE(check && check->ok);
    // The JSON is written again from the decoded record, so the spaces and the unknown member are
    // gone.
    EXPECT_EQ(check->json, R"({"exist":true})");
    EXPECT_EQ(check->text, "class ExistReturnDto {\n  Exist: true\n}\n");
}

} // namespace
