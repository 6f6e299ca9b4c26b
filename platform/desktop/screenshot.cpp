/*
 * Reads the framebuffer back as an upright, opaque RGBA picture and saves such pictures to disk
 * through stb_image_write. The file's extension alone selects the encoder, and the same lookup
 * answers whether a name can be written at all. ReadFramebuffer needs a current OpenGL context,
 * while the writing half works on memory only.
 */
#include "platform/desktop/screenshot.hpp"

#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <cctype>
#include <epoxy/gl.h>
#include <optional>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace desktop {
namespace {

enum class ImageFormat { Png, Bmp, Jpeg };

constexpr int JPEG_QUALITY = 92;

std::optional<ImageFormat> ImageFormatOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold for non-ASCII letters. "Shot.PNG" therefore matches ".png".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        return ImageFormat::Png;
    }
    if (extension == ".bmp") {
        return ImageFormat::Bmp;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ImageFormat::Jpeg;
    }
    return std::nullopt;
}

} // namespace

engine::Texture2D ReadFramebuffer(int width, int height) {
    engine::Texture2D picture{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Rows are stored without padding, as the flip below and the writers expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    const auto rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    // Swaps rows pairwise from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3
    // change places and the middle row stays.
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

// Checks the name only and never touches the disk, so a true result does not promise that
// WriteImage will succeed.
bool CanWriteImage(const std::filesystem::path& file) {
    return ImageFormatOf(file).has_value();
}

bool WriteImage(const std::filesystem::path& file, const engine::Texture2D& picture) {
    const std::optional<ImageFormat> format = ImageFormatOf(file);
    if (!format) {
        engine::Log::Error("Screenshot not written to " + file.string() + ": the name must end in " +
                           IMAGE_EXTENSIONS);
        return false;
    }
    const std::string name = file.string();
    // Only the PNG writer takes a row stride; the other two assume tightly packed rows of four
    // channels.
    const int rowBytes = picture.width * 4;
    int written = 0;
    switch (*format) {
    case ImageFormat::Png:
        written =
            stbi_write_png(name.c_str(), picture.width, picture.height, 4, picture.pixels.data(), rowBytes);
        break;
    case ImageFormat::Bmp:
        written = stbi_write_bmp(name.c_str(), picture.width, picture.height, 4, picture.pixels.data());
        break;
    case ImageFormat::Jpeg:
        written = stbi_write_jpg(name.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                                 JPEG_QUALITY);
        break;
    }
    // The stb writers return 0 on failure.
    if (written == 0) {
        engine::Log::Error("Screenshot not written to " + name);
        return false;
    }
    return true;
}

} // namespace desktop
