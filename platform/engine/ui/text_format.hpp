#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Number and date texts as the screens show them. Every function uses the invariant culture:
// "," groups thousands, "." separates decimals, AM/PM designators, no locale lookups.
namespace engine {

// The "N<decimals>" format: thousands separators and exactly `decimals` decimals, a midpoint of
// the exact binary value rounded away from zero (12.4 with 2 decimals gives "12.40", 1234.5 with 0
// gives "1,235").
std::string FormatNumber(double value, int decimals);

// The "#,0.##" style: thousands separators and at most `maxDecimals` decimals without trailing
// zeros (1234.5 gives "1,234.5", 1000 gives "1,000").
std::string FormatNumberTrimmed(double value, int maxDecimals);

// The "+#;-#;0" style: an explicit sign on non-zero values ("+3", "-3", "0").
std::string FormatSigned(long long value);

// The shortest text that reads back as the same single-precision value ("4.99").
std::string FormatFloat(float value);

// Reads a number written in any invariant style: surrounding spaces, a leading or trailing sign,
// parentheses for a negative value, thousands separators, decimals and an exponent. None when the
// text is not such a number or does not fit a float.
std::optional<float> ParseFloat(std::string_view text);

// "dd/MM/yyyy hh:mm tt": day, month and year, then a 12-hour clock with the AM/PM designator
// (14:05 on 3 February 2025 gives "03/02/2025 02:05 PM"). The time is shown as given (UTC here).
std::string FormatDateTime(std::chrono::sys_seconds time);

template <class Duration>
std::string FormatDateTime(std::chrono::sys_time<Duration> time) {
    return FormatDateTime(std::chrono::floor<std::chrono::seconds>(time));
}

} // namespace engine
