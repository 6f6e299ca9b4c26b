#pragma once

#include "platform/engine/render/texture.hpp"

#include <filesystem>

namespace desktop {

// The bound framebuffer's colours, opaque and upright (OpenGL gives the bottom row first).
engine::Texture2D ReadFramebuffer(int width, int height);
// False (with a log line) when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const engine::Texture2D& picture);

} // namespace desktop
