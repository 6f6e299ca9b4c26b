#pragma once

#include "platform/engine/math/math.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A colour as rich text writes it: a name ("red", "cyan", "yellow", ..., ignoring case) or
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA". None for anything else.
std::optional<Color> ColorFromText(std::string_view text);

// Six uppercase hex digits RRGGBB, alpha left out ("FF00FF" for magenta).
std::string ColorToHexRGB(const Color& color);

} // namespace engine
