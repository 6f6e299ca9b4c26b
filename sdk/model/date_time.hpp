#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// A UTC instant in 100-nanosecond ticks since 0001-01-01T00:00:00Z; zero is the minimum date-time, the
// default of every date-time member.
struct DateTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    std::int64_t ticks = 0;

    static DateTime FromSystemTime(std::chrono::system_clock::time_point time);
    std::chrono::system_clock::time_point ToSystemTime() const;

    // ISO 8601: "YYYY-MM-DDTHH:MM:SS" with an optional fraction and "Z" or a "+HH:MM" offset. A text without
    // a designator is read as UTC. Returns nothing for any other text or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text) {
        DateTime parsed;
        return Parse(text, parsed) ? std::optional<DateTime>(parsed) : std::nullopt;
    }
    // The same reading into `out` (left alone on failure); no optional to return, for the hot decode loops.
    static bool Parse(std::string_view text, DateTime& out);
    // "YYYY-MM-DDTHH:MM:SS" + the fraction without trailing zeros (none when whole) + "Z".
    std::string ToIso() const;

    bool IsMin() const { return ticks == 0; }
    auto operator<=>(const DateTime&) const = default;
};

} // namespace bw
