/*
 * Converts between colours and the text that rich text uses for them. A leading '#' decides the
 * route: such text is parsed as hex digits, and other text is looked up in a fixed table of names.
 * Both routes report failure as an empty optional. The reverse direction writes red, green and
 * blue as hex digits.
 */
#include "platform/engine/ui/color_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {
namespace {

Color FromRgb(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            1.0f};
}

// Names are stored in lower case because FromName folds just the searched text. Keep the length
// equal to the number of entries: a spare slot would hold an empty name and make empty text match.
constexpr std::array<std::pair<std::string_view, unsigned>, 23> NAMED_COLORS{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

std::optional<Color> FromName(std::string_view name) {
    for (const auto& [known, rgb] : NAMED_COLORS) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        if (std::ranges::equal(known, name, [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return FromRgb(rgb);
        }
    }
    return std::nullopt;
}

std::optional<Color> FromHex(std::string_view text) {
    std::string html(text);
    // The sizes count the '#', so "#F80" has size 4 and becomes "#FF8800".
    if (html.size() == 4 || html.size() == 5) { // "#RGB" and "#RGBA" double every digit
        std::string expanded = "#";
        for (char digit : html.substr(1)) {
            expanded.append(2, digit);
        }
        html = expanded;
    }
    Color color;
    if (!Color::TryParseHtml(html.c_str(), color)) {
        return std::nullopt;
    }
    return color;
}

} // namespace

std::optional<Color> ColorFromText(std::string_view text) {
    return text.starts_with('#') ? FromHex(text) : FromName(text);
}

std::string ColorToHexRGB(const Color& color) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {color.r, color.g, color.b}) {
        // Clamping keeps the byte within 0 to 255, so both digit lookups stay in range. A channel
        // of 0.5 gives 127.5, rounds to 128 and is written as "80".
        const int byte = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        hex += DIGITS[static_cast<std::size_t>(byte >> 4)];
        hex += DIGITS[static_cast<std::size_t>(byte & 0xF)];
    }
    return hex;
}

} // namespace engine
