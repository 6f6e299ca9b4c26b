#pragma once

#include "platform/desktop/color_batch.hpp"
#include "platform/desktop/font_cache.hpp"
#include "platform/desktop/scene_renderer.hpp"
#include "platform/desktop/sprite_art.hpp"
#include "platform/desktop/texture_cache.hpp"
#include "platform/desktop/ui_renderer.hpp"
#include "platform/engine/core/frame_hooks.hpp"

#include <filesystem>

namespace desktop {

class GlWindow;

// The world's render hook: the scene through the main camera, then the canvases on top.
class DesktopRenderer : public engine::RenderHook {
public:
    DesktopRenderer(const GlWindow& window, const std::filesystem::path& assetFolder);
    bool ok() const { return _scene.ok() && _batch.ok(); }

    void Render() override;
    // Real time the last Render took, the driver's work included.
    double lastRenderSec() const { return _lastRenderSec; }

private:
    const GlWindow& _window;
    TextureCache _textures;
    ColorBatch _batch;
    FontCache _fonts;
    SpriteArt _sprites;
    SceneRenderer _scene;
    UiRenderer _ui;
    double _lastRenderSec = 0.0;
};

} // namespace desktop
