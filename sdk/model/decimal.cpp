#include "sdk/model/decimal.hpp"

#include <charconv>
#include <limits>

namespace bw {
namespace {

constexpr std::uint8_t MAX_SCALE = 28;
constexpr std::int64_t MAX_UNITS = std::numeric_limits<std::int64_t>::max() / 10;

} // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    at += negative ? 1 : 0;
    std::int64_t units = 0;
    int scale = 0;
    bool digits = false;
    bool inFraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9') {
            break;
        }
        if (units > MAX_UNITS) {
            return std::nullopt;
        }
        units = units * 10 + (c - '0');
        scale += inFraction ? 1 : 0;
        digits = true;
    }
    if (!digits) {
        return std::nullopt;
    }
    if (at < text.size()) {
        if (text[at] != 'e' && text[at] != 'E') {
            return std::nullopt;
        }
        int exponent = 0;
        std::string_view rest = text.substr(at + 1);
        if (!rest.empty() && rest.front() == '+') {
            rest.remove_prefix(1);
        }
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
        if (error != std::errc{} || end != rest.data() + rest.size()) {
            return std::nullopt;
        }
        scale -= exponent;
        for (; scale < 0; ++scale) {
            if (units > MAX_UNITS) {
                return std::nullopt;
            }
            units *= 10;
        }
    }
    if (scale > MAX_SCALE) {
        return std::nullopt;
    }
    return Decimal{negative ? -units : units, std::uint8_t(scale)}.Normalized();
}

std::string Decimal::ToString() const {
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (scale > 0) {
        if (digits.size() <= scale) {
            digits.insert(0, scale - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - scale, 1, '.');
    }
    return units < 0 ? "-" + digits : digits;
}

Decimal Decimal::Normalized() const {
    Decimal value = *this;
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
