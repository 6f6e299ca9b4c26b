#pragma once

#include "platform/engine/render/texture.hpp"

#include <filesystem>

namespace desktop {

// The bound framebuffer's colours, opaque and upright (OpenGL gives the bottom row first).
engine::Texture2D ReadFramebuffer(int width, int height);
// The file name extensions a picture can be written as: ".png", ".bmp", ".jpg" and ".jpeg", in any case.
inline constexpr const char* IMAGE_EXTENSIONS = ".png, .bmp, .jpg or .jpeg";
bool CanWriteImage(const std::filesystem::path& file);
// Writes the picture in the format its extension names; false (with a log line) for another extension or
// when the file cannot be written.
bool WriteImage(const std::filesystem::path& file, const engine::Texture2D& picture);

} // namespace desktop
