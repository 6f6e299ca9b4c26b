#pragma once

#include <optional>
#include <string_view>

namespace bw {

// The game window's size in pixels; by default the phone's upright shape.
struct WindowSize {
    static constexpr int MIN_SIDE = 64;
    static constexpr int MAX_SIDE = 8192;

    int width = 540;
    int height = 960;

    // "WIDTHxHEIGHT", each side from MIN_SIDE to MAX_SIDE; none for other text.
    static std::optional<WindowSize> Parse(std::string_view text);
};

} // namespace bw
