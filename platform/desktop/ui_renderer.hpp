#pragma once

#include "platform/desktop/color_batch.hpp"
#include "platform/desktop/font_cache.hpp"
#include "platform/desktop/sprite_art.hpp"

namespace engine {
class Graphic;
class Image;
class Text;
class Transform;
} // namespace engine

namespace desktop {

// Draws the shown canvases over the world, lowest sorting order first and, within a canvas, in hierarchy
// order: images (sprites or plain boxes) and rich-text labels with their outlines, faded by canvas groups
// and cut to the viewports of the scroll views they sit in.
class UiRenderer {
public:
    UiRenderer(ColorBatch& batch, FontCache& fonts, SpriteArt& sprites, TextureCache& textures);
    void Render(int width, int height);

private:
    void DrawImage(const engine::Image& image);
    void DrawText(const engine::Text& text);
    void DrawPieces(const engine::Text& text, engine::Vector2 offset, const engine::Color* onlyColor);

    ColorBatch& _batch;
    FontCache& _fonts;
    SpriteArt& _sprites;
    TextureCache& _textures;
};

} // namespace desktop
