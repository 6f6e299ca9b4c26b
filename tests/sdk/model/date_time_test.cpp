/*
 * Checks how DateTime and Decimal are read from text and written back. Accepted texts are compared
 * with their normal written form, and refused ones must give an empty optional instead of an
 * exception or a nearby value. DateTime is also converted to and from the system clock, whose
 * range is narrower.
 */
#include "sdk/model/date_time.hpp"
#include "sdk/model/decimal.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, ReadsIso8601AndWritesUtc) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    // Offsets are subtracted to reach UTC: 01:00 at +02:30 becomes 22:30 on the day before, which
    // is February 29 in 2024. A time without a zone is taken as UTC. Fractions keep seven digits,
    // the rest is cut off without rounding, and trailing zeros are dropped.
    const Case cases[] = {
        {"2024-03-01T12:30:45Z", "2024-03-01T12:30:45Z"},
        {"2024-03-01T12:30:45.1230000Z", "2024-03-01T12:30:45.123Z"},
        {"2024-03-01T12:30:45.123456789Z", "2024-03-01T12:30:45.1234567Z"},
        {"2024-03-01T01:00:00+02:30", "2024-02-29T22:30:00Z"},
        {"2023-12-31T23:00:00-01:00", "2024-01-01T00:00:00Z"},
        {"2024-03-01T12:30:45", "2024-03-01T12:30:45Z"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
        {"2000-02-29T06:00:00Z", "2000-02-29T06:00:00Z"},
        {"2100-03-01T00:00:00Z", "2100-03-01T00:00:00Z"},
        {"2400-12-31T00:00:00Z", "2400-12-31T00:00:00Z"},
        {"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        const auto parsed = bw::DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToIso(), c.written);
    }
    EXPECT_TRUE(bw::DateTime::Parse("0001-01-01T00:00:00Z")->IsMin());
    const auto now = std::chrono::system_clock::now();
    // DateTime holds steps of 100 ns and the system clock may be finer, so the difference is
    // compared in whole microseconds.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(
                  bw::DateTime::FromSystemTime(now).ToSystemTime() - now)
                  .count(),
              0);
    EXPECT_EQ(bw::DateTime::FromSystemTime(std::chrono::system_clock::time_point{}).ToIso(),
              "1970-01-01T00:00:00Z");
    // The system clock spans a few centuries only: the minimum and maximum dates hold at its ends.
    EXPECT_EQ(bw::DateTime{}.ToSystemTime(), std::chrono::system_clock::time_point::min());
    EXPECT_EQ(bw::DateTime::Parse("9999-12-31T23:59:59Z")->ToSystemTime(),
              std::chrono::system_clock::time_point::max());
}

TEST(DateTime, RefusesOtherTexts) {
    // Beside broken layouts these include dates that do not exist, such as February 29 in 1900,
    // and a time whose offset of +01:00 would move it before year 1.
    for (const std::string_view text :
         {"", "2024-03-01", "2024-03-01 12:00:00Z", "2024-13-01T00:00:00Z", "2023-02-29T00:00:00Z",
          "2024-03-01T24:00:00Z", "2024-03-01T12:00:00.Z", "2024-03-01T12:00:00ZZ",
          "2024-03-01T12:00:00+2:00", "0001-01-01T00:00:00+01:00", "2024-03-01T12:00:60Z",
          "1900-02-29T00:00:00Z", "2024-04-31T00:00:00Z", "0000-06-01T00:00:00Z", "2024-0a-01T00:00:00Z",
          "2024-03-01T12:3\xff:00Z"}) {
        EXPECT_FALSE(bw::DateTime::Parse(text).has_value()) << text;
    }
}

TEST(DateTime, RefusesAStrayCharacterAnywhereInTheLayout) {
    const std::string good = "2024-03-01T12:30:45.125Z";
    ASSERT_TRUE(bw::DateTime::Parse(good).has_value());
    // The first 19 characters, up to the seconds, have a fixed layout. The fraction and the zone
    // after them may vary and are left out.
    for (std::size_t at = 0; at < 19; ++at) {
        // 0xb9 is the digit '9' with its top bit set, which catches a digit test that ignores that
        // bit; the zero byte must not end the text early.
        for (const char stray : {'/', ':', '-', 'a', ' ', '\xb9', '\0'}) {
            std::string text = good;
            // A separator in its own place is no error, such as '-' at position 4 or ':' at 13.
            if (text[at] == stray) {
                continue;
            }
            text[at] = stray;
            EXPECT_FALSE(bw::DateTime::Parse(text).has_value()) << "at " << at << ": " << text;
        }
    }
}

TEST(Decimal, ReadsExactValues) {
    const auto a = bw::Decimal::Parse("2.50");
    const auto b = bw::Decimal::Parse("25e-1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ToString(), "2.5");
    // The second number counts decimal places: 250 with 2 places is 2.50, equal to 2.5 because
    // values are compared and not digits.
    EXPECT_EQ((bw::Decimal{250, 2}), *a);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(bw::Decimal::Parse("-0.05")->ToString(), "-0.05");
    EXPECT_EQ(bw::Decimal::Parse("3E2")->ToString(), "300");
    EXPECT_EQ(bw::Decimal::Parse("12345678901234567890")->ToString(), "12345678901234567890");
    EXPECT_EQ(bw::Decimal::Parse("1.0e28")->ToString(), "10000000000000000000000000000");
    // 79228162514264337593543950336 is 2 to the power of 96, one more than the largest value.
    // 1e-29 needs 29 decimal places where 28 is the limit.
    for (const std::string_view text :
         {"", "-", "1.2.3", "abc", "1e", "1e+", "01", "1.", ".5", "+1", "--1", "0x1", "1 ",
          "79228162514264337593543950336", "1e29", "1e-29", "1e99999999999"}) {
        EXPECT_FALSE(bw::Decimal::Parse(text).has_value()) << text;
    }
}

} // namespace
