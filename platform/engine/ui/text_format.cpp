/*
 * Turns numbers and times into display text and reads numbers back, without consulting a locale.
 * FormatNumber does the decimal work on a string of digits: it prints more places than asked for,
 * rounds by hand and groups the integer part. FormatNumberTrimmed shortens that result. ParseFloat
 * goes the other way, peeling signs and decoration off a view before it rebuilds a plain number
 * for std::from_chars.
 */
#include "platform/engine/ui/text_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Also sizes the buffer in FormatNumber, where the longest output is 309 + 1 + 30 + 25 = 365
// characters out of 375.
constexpr int MAX_DECIMALS = 30;
// Digits printed beyond the kept ones; the exact expansion of a double decides the rounding digit
// long before this many places, so truncating here never moves a midpoint.
constexpr int GUARD_DIGITS = 25;

// Expects bare digits without a sign. A comma goes in where the digits left are a multiple of
// three: "1234567" gets one with 6 left and one with 3 left, giving "1,234,567".
std::string GroupThousands(std::string_view digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when all digits were nines: "999" has become "000" and grows to "1000".
    digits.insert(digits.begin(), '1');
}

std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// On a mismatch the view stays untouched, so callers can try one form after another; ConsumeSuffix
// works the same way.
bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

bool ConsumeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) {
        return false;
    }
    text.remove_suffix(suffix.size());
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string FormatNumber(double value, int decimals) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    decimals = std::clamp(decimals, 0, MAX_DECIMALS);

    // Largest double: 309 integer digits, then the point and the decimals.
    std::array<char, 320 + MAX_DECIMALS + GUARD_DIGITS> buffer{};
    // The sign is dropped here and put back at the end, so rounding by magnitude moves away from
    // zero for negative values too.
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::fixed, decimals + GUARD_DIGITS);
    const std::string exact(buffer.data(), printed.ptr);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    // The guard digits ensure that a point and a digit after the kept ones exist, even with 0
    // decimals. For 1234.5 and 0 decimals the kept digits are "1234" and the next is '5', which
    // gives "1235".
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        IncrementDigits(digits);
    }
    // Measured after rounding, so a carried digit joins the integer part: 9.99 with 1 decimal goes
    // from "99" to "100" and reads "10.0".
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);

    std::string text;
    // A value that rounds to zero gets no minus: -0.001 with 2 decimals gives "0.00".
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos) {
        text += '-';
    }
    text += GroupThousands(std::string_view(digits).substr(0, integerLength));
    if (decimals > 0) {
        text += '.';
        text += digits.substr(integerLength);
    }
    return text;
}

std::string FormatNumberTrimmed(double value, int maxDecimals) {
    std::string text = FormatNumber(value, maxDecimals);
    // Without a point the zeros belong to the integer, and trimming would turn "1,000" into "1,".
    if (text.find('.') == std::string::npos || !std::isfinite(value)) {
        return text;
    }
    // The erase stops at the point at the latest, so "3.00" becomes "3." and then loses the point
    // as well.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

std::string FormatSigned(long long value) {
    // std::to_string writes the minus itself, so just the plus has to be added.
    std::string text = value > 0 ? "+" : "";
    text += std::to_string(value);
    return text;
}

std::string FormatFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = TrimSpaces(text);
    bool negative = false;
    // The closing parenthesis is consumed in the condition, so an unmatched "(" stays in the text
    // and fails the digit scan below.
    if (text.starts_with('(') && ConsumeSuffix(text, ")")) {
        text.remove_prefix(1);
        negative = true;
    }
    ConsumePrefix(text, "\u00A4"); // the invariant currency sign
    ConsumeSuffix(text, "\u00A4");
    // Trims again for spaces that stood inside the parentheses or next to the currency sign.
    text = TrimSpaces(text);
    bool signed_ = false;
    if (ConsumePrefix(text, "-")) {
        negative = !negative;
        signed_ = true;
    } else if (ConsumePrefix(text, "+")) {
        signed_ = true;
    }
    // A trailing sign counts only when there was no leading one; in "-5-" the last minus remains
    // and the text is rejected as having leftovers.
    if (!signed_) {
        if (ConsumeSuffix(text, "-")) {
            negative = !negative;
        } else {
            ConsumeSuffix(text, "+");
        }
    }

    // Rebuild a plain number for from_chars: thousands separators only among the integer digits.
    std::string plain;
    std::size_t i = 0;
    bool anyDigit = false;
    // Commas are dropped once a digit has been seen, without checking group sizes, so "1,2,3"
    // reads as 123.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && anyDigit)); ++i) {
        if (text[i] != ',') {
            plain += text[i];
            anyDigit = true;
        }
    }
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
            anyDigit = true;
        }
    }
    // Digits on either side of the point will do: ".5" and "5." pass, a lone "." does not.
    if (!anyDigit) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            plain += text[i++];
        }
        const std::size_t exponentStart = plain.size();
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
        }
        // An "e" needs at least one digit after it, so "2e+" is no number.
        if (plain.size() == exponentStart) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    float parsed = 0.0f;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    // Also catches values outside the float range, such as "1e50".
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return negative ? -parsed : parsed;
}

std::string FormatDateTime(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    // Floor rather than truncation keeps the time of day non-negative for times before 1970.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const long hour = clock.hours().count();
    // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM comes from the 24-hour value.
    const long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02u/%02u/%04d %02ld:%02ld %s", unsigned(date.day()),
                  unsigned(date.month()), int(date.year()), hour12,
                  static_cast<long>(clock.minutes().count()), hour < 12 ? "AM" : "PM");
    return buffer.data();
}

} // namespace engine
