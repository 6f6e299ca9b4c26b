/*
 * Converts colours from and to text. Parsing gives an empty optional for malformed hex or an
 * unknown name, and otherwise scales bytes of 0..255 to floats of 0..1; printing clamps, scales
 * back and rounds.
 */
#include "platform/engine/ui/color.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

constexpr Color FromRgb(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            1.0f};
}

constexpr std::array<std::pair<std::string_view, unsigned>, 23> NAMED_COLORS{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

} // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const bool shortForm = text.size() == 3 || text.size() == 4;
    if (!shortForm && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha stays 1 when the text has only three channels.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t channel = 0; channel * width < text.size(); ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const auto digit = HexDigit(text[channel * width + i]);
            if (!digit) {
                return std::nullopt;
            }
            value = value * 16 + *digit;
        }
        // Multiplying by 17 repeats the digit, so #F80 means #FF8800: F becomes 255, and 8 becomes
        // 136, which is 0x88.
        channels[channel] = float(shortForm ? value * 17 : value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> Color::FromName(std::string_view name) {
    for (const auto& [known, rgb] : NAMED_COLORS) {
        // Only the input is lowercased, so the table's names must be in lower case. Lengths must
        // match as well: "re" does not find "red".
        if (std::ranges::equal(known, name, [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return FromRgb(rgb);
        }
    }
    return std::nullopt;
}

std::string Color::ToHexRGB() const {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {r, g, b}) {
        // Clamping keeps both digit lookups inside the 16 characters. Rounding to nearest takes
        // 0.5 to 127.5 and then 128, written as 80, and gives back the exact byte of a channel
        // that was parsed from hex.
        const int byte = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        hex += DIGITS[static_cast<std::size_t>(byte >> 4)];
        hex += DIGITS[static_cast<std::size_t>(byte & 0xF)];
    }
    return hex;
}

} // namespace engine
