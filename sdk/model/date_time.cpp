/*
 * Converts DateTime to and from the system clock and ISO 8601 text. A DateTime is a count of
 * 100-nanosecond ticks since 0001-01-01, and the conversions meet in that count. Parse checks the
 * fixed part of the text as two eight-byte words, then takes fraction and offset, and stores UTC
 * ticks only once the whole text has passed. ToIso goes the other way and always ends in Z, so an
 * offset given to Parse is not kept.
 */
#include "sdk/model/date_time.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace bw {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719'162;
constexpr std::int64_t TICKS_PER_DAY = DateTime::TICKS_PER_SECOND * 86'400;

// The bounds are checked before any read. On failure value may hold the digits read so far, so use
// it only after true.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + unsigned(text[i] - '0');
    }
    return true;
}

// False past the end, so Parse can probe for optional parts without checking the length.
bool Expect(std::string_view text, std::size_t at, char c) {
    return at < text.size() && text[at] == c;
}

constexpr std::array<unsigned, 12> DAYS_IN_MONTH{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Counts for a common year; DaysSinceYearOne adds the leap day for dates after February.
constexpr std::array<unsigned, 12> DAYS_BEFORE_MONTH{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// value / 100 for four-digit years, as a multiplication: g++ otherwise divides here, at several times the
// cost.
constexpr unsigned Centuries(unsigned year) {
    // 5243 / 2^19 is just over 1/100. For 1999 the product is 10'480'757, and the shift gives 19.
    return (year * 5243u) >> 19;
}
constexpr bool CenturiesOfEveryYearAreExact() {
    for (unsigned year = 0; year <= 9999; ++year) {
        if (Centuries(year) != year / 100) {
            return false;
        }
    }
    return true;
}
static_assert(CenturiesOfEveryYearAreExact());

// 1900 is a full century and 19 % 4 is 3, so it is no leap year; 2000 is one, as 20 % 4 is 0.
constexpr bool IsLeapYear(unsigned year) {
    const unsigned century = Centuries(year);
    return year % 4 == 0 && (year != century * 100 || century % 4 == 0);
}

// Days from 0001-01-01 to a valid date of the proleptic Gregorian calendar.
constexpr std::int64_t DaysSinceYearOne(unsigned year, unsigned month, unsigned day, bool leap) {
    // The year must be at least 1, or the subtraction wraps. For 1970-01-01 the 1969 years before
    // give 718'685 + 492 - 19 + 4 = 719'162 days.
    const unsigned before = year - 1;
    const unsigned centuries = Centuries(before);
    const unsigned leapDay = month > 2 && leap ? 1 : 0;
    return std::int64_t(before) * 365 + before / 4 - centuries + centuries / 4 +
           DAYS_BEFORE_MONTH[month - 1] + leapDay + day - 1;
}
static_assert(DaysSinceYearOne(1970, 1, 1, false) == UNIX_EPOCH_DAYS);

// Eight characters of a date-time as one little-endian word, checked against a layout ('0' for a digit,
// anything else for itself) and with every digit turned into its value.
struct DateWord {
    static_assert(std::endian::native == std::endian::little, "the words are read in little-endian order");

    struct Layout {
        std::uint64_t digits = 0;     // 0xff where the layout has a digit
        std::uint64_t separators = 0; // the layout's other characters, in place
    };
    static constexpr Layout MakeLayout(std::string_view pattern) {
        Layout layout;
        // Character i goes to byte i, the place where a little-endian load puts it. The pattern
        // must have eight characters.
        for (std::size_t i = 0; i < 8; ++i) {
            const std::uint64_t byte = std::uint8_t(pattern[i]);
            (pattern[i] == '0' ? layout.digits : layout.separators) |= (pattern[i] == '0' ? 0xffu : byte)
                                                                       << (8 * i);
        }
        return layout;
    }

    DateWord(const char* text, const Layout& layout) {
        std::uint64_t word;
        // Copies eight bytes whatever the alignment; the caller must make sure they exist.
        std::memcpy(&word, text, sizeof word);
        constexpr std::uint64_t ZEROS = 0x3030303030303030, SIXES = 0x0606060606060606;
        constexpr std::uint64_t HIGH_HALVES = 0xf0f0f0f0f0f0f0f0;
        // A digit's high half is 3, and adding 6 leaves it 3 (no byte of the layout carries into the next).
        const std::uint64_t zeros = ZEROS & layout.digits, highHalves = HIGH_HALVES & layout.digits;
        // The second test admits 0x30 to 0x3f, and the third drops ':' to '?': ':' is 0x3a and
        // becomes 0x40. A byte that would carry into its neighbour has already failed an earlier
        // test.
        valid = (word & ~layout.digits) == layout.separators && (word & highHalves) == zeros &&
                ((word + SIXES) & highHalves) == zeros;
        // Meaningful only when valid is true, so check that before calling Number.
        values = (word - zeros) & layout.digits;
    }

    // The decimal number of `count` digits from character `at`.
    unsigned Number(unsigned at, unsigned count) const {
        unsigned number = 0;
        for (unsigned i = at; i < at + count; ++i) {
            number = number * 10 + unsigned(values >> (8 * i) & 0xff);
        }
        return number;
    }

    bool valid = false;
    std::uint64_t values = 0;
};
constexpr DateWord::Layout DATE_LAYOUT = DateWord::MakeLayout("0000-00-");
// The second word begins at character 8, so it opens with the day, not the hour.
constexpr DateWord::Layout TIME_LAYOUT = DateWord::MakeLayout("00T00:00");

// Seven fraction digits make a tick; finer digits are dropped.
constexpr std::array<std::int64_t, 8> TICKS_PER_FRACTION_DIGITS{10'000'000, 1'000'000, 100'000, 10'000,
                                                                1'000,      100,       10,      1};

} // namespace

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point time) {
    // The cast cuts towards zero, so anything finer than a tick is lost.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            time.time_since_epoch());
    return DateTime{ticks.count() + UNIX_EPOCH_DAYS * TICKS_PER_DAY};
}

std::chrono::system_clock::time_point DateTime::ToSystemTime() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using Clock = std::chrono::system_clock;
    // The clock counts nanoseconds, about 292 years either side of 1970: dates outside (the minimum date
    // among them) saturate at its ends instead of overflowing.
    const Ticks sinceEpoch(ticks - UNIX_EPOCH_DAYS * TICKS_PER_DAY);
    // The cast to ticks drops a remainder; the margin of one tick keeps the cast back inside the
    // clock's range.
    const auto earliest = std::chrono::duration_cast<Ticks>(Clock::duration::min()) + Ticks(1);
    const auto latest = std::chrono::duration_cast<Ticks>(Clock::duration::max()) - Ticks(1);
    if (sinceEpoch <= earliest) {
        return Clock::time_point::min();
    }
    if (sinceEpoch >= latest) {
        return Clock::time_point::max();
    }
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceEpoch));
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
    // "YYYY-MM-DDTHH:MM:SS": the first sixteen characters are checked and split as two words, the seconds
    // one by one.
    if (text.size() < 19 || text[16] != ':') {
        return false;
    }
    const DateWord date(text.data(), DATE_LAYOUT);
    const DateWord time(text.data() + 8, TIME_LAYOUT);
    // A character below '0' wraps to a huge unsigned number, so the test against 9 catches both
    // sides.
    const unsigned secondTens = unsigned(text[17]) - '0', secondOnes = unsigned(text[18]) - '0';
    if (!date.valid || !time.valid || secondTens > 9 || secondOnes > 9) {
        return false;
    }
    const unsigned year = date.Number(0, 4), month = date.Number(5, 2), day = time.Number(0, 2);
    const unsigned hour = time.Number(3, 2), minute = time.Number(6, 2),
                   second = secondTens * 10 + secondOnes;
    // Must come before the table lookup below, which indexes with month - 1.
    if (year < 1 || month < 1 || month > 12) {
        return false;
    }
    const bool leap = IsLeapYear(year);
    if (day < 1 || day > DAYS_IN_MONTH[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (Expect(text, at, '.')) {
        ++at;
        const std::size_t start = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // Later digits are still consumed, so that they do not count as trailing text.
            if (at - start < 7) {
                fraction = fraction * 10 + (text[at] - '0');
            }
        }
        if (at == start) {
            return false;
        }
        // ".5" gives 5 * 1'000'000 ticks; ".123456789" keeps 1234567 and multiplies by 1.
        fraction *= TICKS_PER_FRACTION_DIGITS[std::min<std::size_t>(at - start, 7)];
    }
    // Text without an offset is taken as UTC, just like Z.
    std::int64_t offsetMinutes = 0;
    if (Expect(text, at, 'Z')) {
        ++at;
    } else if (Expect(text, at, '+') || Expect(text, at, '-')) {
        unsigned offsetHour = 0, offsetMinute = 0;
        if (!ReadDigits(text, at + 1, 2, offsetHour) || !Expect(text, at + 3, ':') ||
            !ReadDigits(text, at + 4, 2, offsetMinute) || offsetHour > 23 || offsetMinute > 59) {
            return false;
        }
        offsetMinutes = std::int64_t(offsetHour * 60 + offsetMinute) * (text[at] == '-' ? -1 : 1);
        at += 6;
    }
    if (at != text.size()) {
        return false;
    }
    const std::int64_t days = DaysSinceYearOne(year, month, day, leap);
    // The offset is subtracted to reach UTC: 02:00 at +05:30 is 120 - 330 = -210 minutes, which is
    // 20:30 on the day before.
    const std::int64_t seconds = (std::int64_t(hour * 60 + minute) - offsetMinutes) * 60 + second;
    const std::int64_t ticks = days * TICKS_PER_DAY + seconds * TICKS_PER_SECOND + fraction;
    // An offset can push the first day of year 1 below zero; out stays untouched then, as on every
    // other failure.
    if (ticks < 0) {
        return false;
    }
    out = DateTime{ticks};
    return true;
}

std::string DateTime::ToIso() const {
    // Expects ticks of zero or more, since division rounds towards zero and a negative count would
    // give a negative time of day.
    const std::int64_t days = ticks / TICKS_PER_DAY;
    const std::int64_t inDay = ticks % TICKS_PER_DAY;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days - UNIX_EPOCH_DAYS}}};
    const std::int64_t seconds = inDay / TICKS_PER_SECOND;
    std::int64_t fraction = inDay % TICKS_PER_SECOND;
    char text[48];
    int length =
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", int(date.year()),
                      unsigned(date.month()), unsigned(date.day()), static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    std::string result(text, std::size_t(length));
    // The guard also keeps the loop finite, as 0 % 10 stays 0. For 500'000 ticks the loop leaves 5
    // with two digits, and the zero padding prints ".05".
    if (fraction != 0) {
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length = std::snprintf(text, sizeof text, ".%0*lld", digits, static_cast<long long>(fraction));
        result.append(text, std::size_t(length));
    }
    result += 'Z';
    return result;
}

} // namespace bw
