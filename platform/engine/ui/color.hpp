#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A linear RGBA colour with components in 0..1, as widgets, materials and tweens carry it.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // The named colours of rich text ("red", "cyan", "yellow", ...), ignoring case.
    static std::optional<Color> FromName(std::string_view name);
    // Six uppercase hex digits RRGGBB, alpha left out ("FF00FF" for magenta).
    std::string ToHexRGB() const;
};

} // namespace engine
