/*
 * Turns text such as "540x960" into a window size, or into none when either side is malformed or
 * out of range.
 */
#include "app/breezeway/window_size.hpp"

#include <charconv>

namespace bw {
namespace {

std::optional<int> Side(std::string_view digits) {
    int value = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the text: for "540x960x2" the height is read from "960x2", stops at
    // the second x and is refused.
    if (failure != std::errc() || end != digits.data() + digits.size() || value < WindowSize::MIN_SIDE ||
        value > WindowSize::MAX_SIDE) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<WindowSize> WindowSize::Parse(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = Side(text.substr(0, cross));
    const std::optional<int> height = Side(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

} // namespace bw
