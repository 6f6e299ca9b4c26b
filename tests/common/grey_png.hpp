#pragma once

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <cstdint>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace bwtest {

// A grey PNG of `width` x 1 pixels, for picture downloads: the width tells the pictures apart.
inline std::string GreyPng(int width) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 4, 128);
    std::string png;
    stbi_write_png_to_func(
        [](void* target, void* data, int size) {
            static_cast<std::string*>(target)->append(static_cast<const char*>(data),
                                                      static_cast<std::size_t>(size));
        },
        &png, width, 1, 4, pixels.data(), width * 4);
    return png;
}

} // namespace bwtest
