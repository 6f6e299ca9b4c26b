/*
 * Pins the exact text that numbers, signed amounts, floats and dates turn into, and which texts
 * parse back into a float. The formatting functions are called directly and share no state, so the
 * tests are mostly tables of input and expected result. The rows sit on the edges: midpoints,
 * carries, lost signs, noon and midnight.
 */
#include "platform/engine/ui/text_format.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(TextFormat, NumberFormatGroupsAndRounds) {
    const NumberCase cases[] = {
        {12.4, 2, "12.40"},        {12.4, 0, "12"},
        {1234.5, 0, "1,235"},      {-1234.5, 0, "-1,235"}, // midpoints go away from zero
        {0.125, 2, "0.13"},        {2.675, 2, "2.67"},     // 2.675 is just below the midpoint in binary
        {999.996, 2, "1,000.00"},  {1234567.891, 1, "1,234,567.9"},
        {-0.001, 2, "0.00"},       {100, 0, "100"},
        {1000000, 0, "1,000,000"}, {static_cast<double>(12.4f), 2, "12.40"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.expected) << c.value << " N" << c.decimals;
    }
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

TEST(TextFormat, TrimmedNumberDropsTrailingZeros) {
    EXPECT_EQ(FormatNumberTrimmed(1234.5, 2), "1,234.5");
    EXPECT_EQ(FormatNumberTrimmed(1000, 2), "1,000");
    // Trimming works on the rounded text: 2.999 becomes 3.00 and then 3.
    EXPECT_EQ(FormatNumberTrimmed(2.999, 2), "3");
    EXPECT_EQ(FormatNumberTrimmed(0.004, 2), "0");
    EXPECT_EQ(FormatNumberTrimmed(-0.004, 2), "0");
    EXPECT_EQ(FormatNumberTrimmed(15000.25, 2), "15,000.25");
}

TEST(TextFormat, SignedShowsPlusOnGains) {
    EXPECT_EQ(FormatSigned(3), "+3");
    EXPECT_EQ(FormatSigned(-3), "-3");
    EXPECT_EQ(FormatSigned(0), "0");
}

TEST(TextFormat, FloatTextReadsBackAsTheSameValue) {
    EXPECT_EQ(FormatFloat(4.99f), "4.99");
    EXPECT_EQ(FormatFloat(100.0f), "100");
    for (float value : {0.1f, 1.0f / 3.0f, 123456.79f, -7.25f}) {
        // Compared exactly, so the text must carry enough digits to pick out the same float. A
        // failed parse gives an empty optional, which equals no value.
        EXPECT_EQ(ParseFloat(FormatFloat(value)), value);
    }
}

TEST(TextFormat, ParseAcceptsInvariantStyles) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case accepted[] = {
        {"4.99", 4.99f}, {"  4.99 ", 4.99f}, {"1,234.5", 1234.5f}, {"-2", -2.0f},
        {"2-", -2.0f},   {"(3.5)", -3.5f},   {"+7", 7.0f},         {"1e3", 1000.0f},
        {".5", 0.5f},    {"5.", 5.0f},       {"\u00A410", 10.0f},  {"2.5E-1", 0.25f},
    };
    for (const auto& c : accepted) {
        const auto parsed = ParseFloat(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_FLOAT_EQ(*parsed, c.expected) << c.text;
    }
    // A comma needs a digit before it, an exponent needs digits, and 1e999 is beyond the range of
    // a float. NaN is refused here although FormatNumber writes it.
    for (const char* text : {"abc", "", " ", "1.2.3", "4.99x", "1e", "--1", ",5", "1e999", "NaN"}) {
        EXPECT_FALSE(ParseFloat(text).has_value()) << text;
    }
}

TEST(TextFormat, DateUsesTwelveHourClockWithDesignator) {
    using namespace std::chrono;
    const auto day = sys_days{2025y / February / 3};
    // The third of February shows that the day comes before the month.
    EXPECT_EQ(FormatDateTime(day + 14h + 5min), "03/02/2025 02:05 PM");
    EXPECT_EQ(FormatDateTime(day + 0h + 30min), "03/02/2025 12:30 AM");
    EXPECT_EQ(FormatDateTime(day + 12h), "03/02/2025 12:00 PM");
    // Seconds and fractions are cut off, not rounded, or this would move on to the next day.
    EXPECT_EQ(FormatDateTime(sys_days{1999y / December / 31} + 23h + 59min + 59s + 900ms),
              "31/12/1999 11:59 PM");
}

} // namespace
} // namespace engine
