#include "platform/desktop/desktop_renderer.hpp"

#include "platform/desktop/gl_window.hpp"

#include <chrono>

namespace desktop {

DesktopRenderer::DesktopRenderer(const GlWindow& window, const std::filesystem::path& assetFolder)
    : _window(window), _sprites(_textures, assetFolder), _scene(_textures, _batch),
      _ui(_batch, _fonts, _sprites, _textures) {}

void DesktopRenderer::Render() {
    const auto start = std::chrono::steady_clock::now();
    const int width = _window.width();
    const int height = _window.height();
    _scene.Render(width, height);
    _ui.Render(width, height);
    _textures.Sweep();
    // Waiting for the driver here puts the drawing's cost on the renderer, not on the next frame.
    glFinish();
    _lastRenderSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace desktop
