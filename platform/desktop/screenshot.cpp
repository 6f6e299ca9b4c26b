#include "platform/desktop/screenshot.hpp"

#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace desktop {

engine::Texture2D ReadFramebuffer(int width, int height) {
    engine::Texture2D picture{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    const auto rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    for (int row = 0; row < height / 2; ++row) {
        auto top = picture.pixels.begin() + row * rowBytes;
        auto bottom = picture.pixels.begin() + (height - 1 - row) * rowBytes;
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    // The window's alpha is whatever blending left there; a screenshot is opaque.
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) {
        picture.pixels[alpha] = 255;
    }
    return picture;
}

bool WritePng(const std::filesystem::path& file, const engine::Texture2D& picture) {
    const int written = stbi_write_png(file.string().c_str(), picture.width, picture.height, 4,
                                       picture.pixels.data(), picture.width * 4);
    if (written == 0) {
        engine::Log::Error("Screenshot not written to " + file.string());
        return false;
    }
    return true;
}

} // namespace desktop
