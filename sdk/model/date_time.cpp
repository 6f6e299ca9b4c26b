#include "sdk/model/date_time.hpp"

#include <charconv>
#include <cstdio>

namespace bw {
namespace {

using Days = std::chrono::sys_days;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719'162;
constexpr std::int64_t TICKS_PER_DAY = DateTime::TICKS_PER_SECOND * 86'400;

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t at, char c) {
    return at < text.size() && text[at] == c;
}

} // namespace

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point time) {
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            time.time_since_epoch());
    return DateTime{ticks.count() + UNIX_EPOCH_DAYS * TICKS_PER_DAY};
}

std::chrono::system_clock::time_point DateTime::ToSystemTime() const {
    const std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>> sinceEpoch(
        ticks - UNIX_EPOCH_DAYS * TICKS_PER_DAY);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !Expect(text, 4, '-') || !ReadDigits(text, 5, 2, month) ||
        !Expect(text, 7, '-') || !ReadDigits(text, 8, 2, day) || !Expect(text, 10, 'T') ||
        !ReadDigits(text, 11, 2, hour) || !Expect(text, 13, ':') || !ReadDigits(text, 14, 2, minute) ||
        !Expect(text, 16, ':') || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                           std::chrono::day{unsigned(day)}};
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (Expect(text, at, '.')) {
        ++at;
        std::int64_t scale = TICKS_PER_SECOND;
        const std::size_t start = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // Digits finer than one tick are dropped.
            if (scale > 1) {
                scale /= 10;
                fraction += (text[at] - '0') * scale;
            }
        }
        if (at == start) {
            return std::nullopt;
        }
    }
    std::int64_t offsetMinutes = 0;
    if (Expect(text, at, 'Z')) {
        ++at;
    } else if (Expect(text, at, '+') || Expect(text, at, '-')) {
        int offsetHour = 0, offsetMinute = 0;
        if (!ReadDigits(text, at + 1, 2, offsetHour) || !Expect(text, at + 3, ':') ||
            !ReadDigits(text, at + 4, 2, offsetMinute) || offsetHour > 23 || offsetMinute > 59) {
            return std::nullopt;
        }
        offsetMinutes = (offsetHour * 60 + offsetMinute) * (text[at] == '-' ? -1 : 1);
        at += 6;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const std::int64_t days = Days(date).time_since_epoch().count() + UNIX_EPOCH_DAYS;
    const std::int64_t seconds = (hour * 60 + minute - offsetMinutes) * 60 + second;
    const std::int64_t ticks = days * TICKS_PER_DAY + seconds * TICKS_PER_SECOND + fraction;
    if (ticks < 0) {
        return std::nullopt;
    }
    return DateTime{ticks};
}

std::string DateTime::ToIso() const {
    const std::int64_t days = ticks / TICKS_PER_DAY;
    const std::int64_t inDay = ticks % TICKS_PER_DAY;
    const std::chrono::year_month_day date{Days{std::chrono::days{days - UNIX_EPOCH_DAYS}}};
    const std::int64_t seconds = inDay / TICKS_PER_SECOND;
    std::int64_t fraction = inDay % TICKS_PER_SECOND;
    char text[48];
    int length =
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", int(date.year()),
                      unsigned(date.month()), unsigned(date.day()), static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    std::string result(text, std::size_t(length));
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
