/*
 * Turns JSON number text into an exact decimal and back, and compares decimals by value. Parse
 * checks the grammar by hand, folds fraction and exponent into one digit string with a scale, and
 * refuses what would need rounding. ToString writes plain notation without an exponent, and
 * equality goes through Normalized, so 2.50 equals 2.5.
 */
#include "sdk/model/decimal.hpp"

#include <algorithm>

namespace bw {
namespace {

constexpr long long MAX_EXPONENT = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Advances `at` over a run of digits; whether there was at least one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at > start;
}

} // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    at += negative ? 1 : 0;
    const std::size_t wholeStart = at;
    // A leading zero has to stand alone: 0.5 passes and 05 is refused.
    if (!SkipDigits(text, at) || (text[wholeStart] == '0' && at - wholeStart > 1)) {
        return std::nullopt;
    }
    std::string_view whole = text.substr(wholeStart, at - wholeStart);
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        if (!SkipDigits(text, at)) {
            return std::nullopt;
        }
        fraction = text.substr(fractionStart, at - fractionStart);
    }
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0;
        if (!IsDigit(at < text.size() ? text[at] : ' ')) {
            return std::nullopt;
        }
        // Held at a million: no exponent beyond that leaves a non-zero value that fits.
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            exponent = std::min(exponent * 10 + (text[at] - '0'), MAX_EXPONENT);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // The digits without the point, and the power of ten below them; zeros at either end carry no value.
    std::string digits = std::string(whole) + std::string(fraction);
    // For 12.50e1 the digits are 1250 and the scale is 2 - 1 = 1; dropping the last zero leaves
    // 125 at scale 0.
    long long scale = static_cast<long long>(fraction.size()) - exponent;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    const std::size_t first = digits.find_first_not_of('0');
    // Zero comes back without sign or scale, whatever the exponent: -0.00 and 0e99 both give 0.
    if (first == std::string::npos) {
        return Decimal{};
    }
    digits.erase(0, first);
    // 2^96 has 29 digits, so a large exponent is turned away before any zero is appended.
    constexpr long long MAX_DIGITS = 29;
    // A negative scale counts as zeros still to be appended: 1e28 needs 1 + 28 = 29 digits and
    // goes on, 1e29 needs 30 and is refused.
    if (scale > MAX_SCALE || static_cast<long long>(digits.size()) - std::min(scale, 0LL) > MAX_DIGITS) {
        return std::nullopt;
    }
    for (; scale < 0; ++scale) {
        digits += '0';
    }
    Units units = 0;
    for (const char c : digits) {
        units = units * 10 + (c - '0');
        // 29 digits can still exceed the limit. Testing after each one also keeps the next
        // multiplication by ten well inside 128 bits.
        if (units > MAX_UNITS) {
            return std::nullopt;
        }
    }
    return Decimal{negative ? -units : units, std::uint8_t(scale)};
}

std::string Decimal::ToString() const {
    std::string digits;
    // The test for empty digits lets zero produce one "0".
    for (Units rest = units < 0 ? -units : units; rest != 0 || digits.empty(); rest /= 10) {
        digits.insert(digits.begin(), char('0' + int(rest % 10)));
    }
    if (scale > 0) {
        // Pads so that a digit stands before the point: units 5 at scale 3 becomes 0005, then
        // 0.005.
        if (digits.size() <= scale) {
            digits.insert(0, scale - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - scale, 1, '.');
    }
    return units < 0 ? "-" + digits : digits;
}

Decimal Decimal::Normalized() const {
    Decimal value = *this;
    // Stops at scale 0, so the zeros of a whole number such as 100 stay in units.
    while (value.scale > 0 && value.units % 10 == 0) {
        value.units /= 10;
        --value.scale;
    }
    return value;
}

bool Decimal::operator==(const Decimal& other) const {
    const Decimal a = Normalized();
    const Decimal b = other.Normalized();
    return a.units == b.units && a.scale == b.scale;
}

} // namespace bw
