#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: rows from the top, four bytes (red, green, blue, alpha) per pixel.
struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
