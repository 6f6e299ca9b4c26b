/*
 * Draws the UI in two steps each frame. The hierarchy under each shown root canvas is first
 * flattened into a list of graphics, each with its sorting order and the clip of the scroll views
 * around it; the list is then sorted and painted back to front without a depth test. World
 * positions of UI objects are taken as screen pixels from the bottom left, which lets viewport
 * corners serve directly as scissor limits. Quads gather in the shared batch and are flushed per
 * texture, so scissor and edge fade must be set before an item is drawn.
 */
#include "platform/desktop/ui_renderer.hpp"

#include "platform/desktop/text_layout.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/nine_slice.hpp"
#include "platform/engine/ui/outline.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"
#include "platform/engine/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

// How far, in canvas units, soft-masked content fades out at the top and bottom of a scroll view.
constexpr float EDGE_FADE_UNITS = 24.0f;

// A part of the screen in pixels; drawing outside it is cut, and soft-masked graphics fade out over
// `fade` pixels at its top and bottom.
struct Clip {
    // The limits start far outside any screen, so intersecting them with a first viewport gives
    // that viewport unchanged.
    float xMin = -1e9f;
    float yMin = -1e9f;
    float xMax = 1e9f;
    float yMax = 1e9f;
    bool cuts = false;
    float fade = 0.0f;
};

// Holds a plain pointer into the world, valid just for the Render call that collected it.
struct Drawn {
    int order;
    engine::Graphic* graphic;
    Clip clip;
};

// A scroll view shows its content only inside its viewport (nested views inside all of theirs).
Clip ClipOf(const engine::GameObject& object, Clip clip) {
    const auto* scroll = object.GetComponent<engine::ScrollRect>();
    if (scroll == nullptr || !scroll->isActiveAndEnabled()) {
        return clip;
    }
    // Without a viewport of its own, the scroll view cuts to its own rectangle.
    const engine::RectTransform* viewport =
        scroll->viewport ? scroll->viewport.get() : object.GetComponent<engine::RectTransform>();
    if (viewport == nullptr) {
        return clip;
    }
    const auto corners = viewport->GetWorldCorners();
    float xMin = 1e9f;
    float yMin = 1e9f;
    float xMax = -1e9f;
    float yMax = -1e9f;
    // The clip is the upright box around the corners, since a scissor cannot be turned; a rotated
    // viewport therefore shows a little more than its own shape.
    for (const engine::Vector3& corner : corners) {
        xMin = std::min(xMin, corner.x);
        yMin = std::min(yMin, corner.y);
        xMax = std::max(xMax, corner.x);
        yMax = std::max(yMax, corner.y);
    }
    // Overlap of the outer clip and this viewport: 100 to 300 with 200 to 400 leaves 200 to 300.
    // Viewports that do not meet leave a minimum above the maximum, which Render turns into an
    // empty scissor. The fade is scaled to pixels, so 24 units at a scale of 1.5 become 36.
    return {std::max(clip.xMin, xMin),
            std::max(clip.yMin, yMin),
            std::min(clip.xMax, xMax),
            std::min(clip.yMax, yMax),
            true,
            EDGE_FADE_UNITS * std::abs(viewport->transform().lossyScale().y)};
}

// The tint of the widget whose target this graphic is (pressed, disabled), white for any other.
engine::Color TransitionTint(const engine::Graphic& graphic) {
    // The widget may sit on the graphic's own object or on any ancestor, so the search climbs to
    // the root and takes the nearest enabled widget that targets this graphic.
    for (const engine::Transform* at = &graphic.transform(); at != nullptr; at = at->parent()) {
        const engine::GameObject& object = at->gameObject();
        // By index: this runs for every graphic every frame and must not allocate.
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            const auto* widget = dynamic_cast<const engine::Selectable*>(&object.componentAt(i));
            if (widget != nullptr && widget->targetGraphic.get() == &graphic &&
                widget->isActiveAndEnabled()) {
                return widget->TransitionColor();
            }
        }
    }
    return engine::Color::white();
}

engine::Vector4 Uv(const engine::Rect& part) {
    return {part.x, part.y, part.width, part.height};
}

// Lists a parent's graphics before its children's, so that children paint over their parent when
// the order is equal. An inactive object or a disabled canvas hides its whole subtree.
void Collect(engine::Transform& at, int order, Clip clip, std::vector<Drawn>& drawn) {
    engine::GameObject& object = at.gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    if (auto* canvas = object.GetComponent<engine::Canvas>()) {
        if (!canvas->isActiveAndEnabled()) {
            return;
        }
        // A nested canvas replaces the order inherited from above for itself and everything below
        // it.
        order = canvas->EffectiveSortingOrder();
    }
    for (engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
        if (graphic->isActiveAndEnabled()) {
            drawn.push_back({order, graphic, clip});
        }
    }
    // The narrower clip goes to the children alone; the scroll view's own graphics, such as its
    // background, keep the outer one.
    const Clip inner = ClipOf(object, clip);
    for (engine::Transform* child : at.children()) {
        Collect(*child, order, inner, drawn);
    }
}

// The corners of a local rectangle on the screen.
std::array<engine::Vector3, 4> Corners(const engine::Transform& transform, const engine::Rect& local) {
    return {transform.TransformPoint({local.xMin(), local.yMin(), 0.0f}),
            transform.TransformPoint({local.xMax(), local.yMin(), 0.0f}),
            transform.TransformPoint({local.xMax(), local.yMax(), 0.0f}),
            transform.TransformPoint({local.xMin(), local.yMax(), 0.0f})};
}

// The largest rectangle of the sprite's shape centred in `area`.
engine::Rect Fitted(const engine::Rect& area, const engine::Sprite& sprite) {
    if (sprite.width <= 0.0f || sprite.height <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) {
        return area;
    }
    // The tighter side decides the scale: a 200 x 100 sprite in a 100 x 100 area gets min(0.5, 1)
    // = 0.5 and is drawn 100 x 50, with 25 free above and below.
    const float scale = std::min(area.width / sprite.width, area.height / sprite.height);
    const float width = sprite.width * scale;
    const float height = sprite.height * scale;
    const engine::Vector2 center = area.center();
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

} // namespace

UiRenderer::UiRenderer(ColorBatch& batch, FontCache& fonts, SpriteArt& sprites, TextureCache& textures)
    : _batch(batch), _fonts(fonts), _sprites(sprites), _textures(textures) {}

void UiRenderer::Render(int width, int height) {
    std::vector<Drawn> drawn;
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        // Nested canvases are reached through their root; starting from them too would draw their
        // graphics twice.
        if (canvas->isRootCanvas() && canvas->isActiveAndEnabled()) {
            Collect(canvas->transform(), canvas->sortingOrder, Clip{}, drawn);
        }
    }
    // The sort must be stable, because equal orders rely on the hierarchy order in which they were
    // collected.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.order < b.order; });
    glViewport(0, 0, width, height);
    // Paint order alone decides what covers what, and without culling a graphic mirrored by a
    // negative scale still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _batch.Begin(
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1000.0f, 1000.0f));
    for (const Drawn& item : drawn) {
        if (item.clip.cuts) {
            glEnable(GL_SCISSOR_TEST);
            // Limits are rounded outwards to keep partly covered pixels: 10.4 to 20.2 becomes a
            // start at 10 and a width of 11. Negative sizes are raised to 0, as glScissor rejects
            // them with an error and would leave the previous scissor in force.
            const auto x = static_cast<GLint>(std::floor(item.clip.xMin));
            const auto y = static_cast<GLint>(std::floor(item.clip.yMin));
            glScissor(x, y, std::max(0, static_cast<GLint>(std::ceil(item.clip.xMax)) - x),
                      std::max(0, static_cast<GLint>(std::ceil(item.clip.yMax)) - y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (item.graphic->softMasked && item.clip.cuts) {
            _batch.SetEdgeFade(item.clip.yMin, item.clip.yMax, item.clip.fade);
        } else {
            // The fade stays set in the batch, so it is cleared for graphics that must not inherit
            // it from the item before.
            _batch.SetEdgeFade(0.0f, 0.0f, 0.0f);
        }
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            DrawImage(*image);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            DrawText(*text);
        }
    }
    // Scissor and fade are reset so that they do not reach whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    _batch.SetEdgeFade(0.0f, 0.0f, 0.0f);
    _fonts.EndFrame();
}

void UiRenderer::DrawImage(const engine::Image& image) {
    const engine::RectTransform* area = image.rectTransform();
    const engine::Color color = image.DrawnColor() * TransitionTint(image);
    // A fully transparent image returns here, before its outline is drawn.
    if (area == nullptr || color.a <= 0.0f) {
        return;
    }
    engine::Rect local = area->rect();
    const engine::SpritePtr& sprite = image.activeSprite();
    if (sprite && image.preserveAspect && image.type == engine::Image::Type::Simple) {
        local = Fitted(local, *sprite);
    }
    // Sliced sprites become several quads; any other image is a single quad over the full texture.
    const std::vector<engine::SlicePiece> pieces =
        sprite && image.type == engine::Image::Type::Sliced
            ? engine::NineSlice(local, *sprite, image.pixelsPerUnitMultiplier)
            : std::vector<engine::SlicePiece>{{local, {0, 0, 1, 1}}};
    const auto addPieces = [&](engine::Vector2 offset, const engine::Color& tint) {
        for (const engine::SlicePiece& piece : pieces) {
            engine::Rect at = piece.area;
            at.x += offset.x;
            at.y += offset.y;
            const auto corners = Corners(image.transform(), at);
            _batch.AddQuad(corners[0], corners[1], corners[2], corners[3], tint, Uv(piece.uv));
        }
    };
    // An outline is the shape drawn in its colour at the four diagonal offsets, under the shape itself.
    if (const auto* outline = image.gameObject().GetComponent<engine::Outline>()) {
        engine::Color tint = outline->effectColor;
        // The outline's own colour knows nothing of the canvas groups, so their alpha is
        // multiplied in here.
        tint.a *= engine::CanvasGroup::AlphaFor(image.gameObject());
        const engine::Vector2 d = outline->effectDistance;
        for (const engine::Vector2 offset : {d, engine::Vector2(d.x, -d.y), engine::Vector2(-d.x, d.y), -d}) {
            addPieces(offset, tint);
        }
    }
    addPieces({0.0f, 0.0f}, color);
    // Outline and shape use the same texture and share one flush; the outline's quads were added
    // first, so they lie underneath. Without a sprite, white lets the tint show as a plain box.
    _batch.Flush(sprite ? _sprites.TextureOf(*sprite) : _textures.white());
}

void UiRenderer::DrawText(const engine::Text& text) {
    if (text.rectTransform() == nullptr || text.text.empty() ||
        engine::CanvasGroup::AlphaFor(text.gameObject()) <= 0.0f) {
        return;
    }
    if (const auto* outline = text.gameObject().GetComponent<engine::Outline>()) {
        const engine::Vector2 d = outline->effectDistance;
        // Lays out and draws the whole label once per diagonal in the outline's colour, before the
        // normal pass covers the middle.
        for (const engine::Vector2 offset : {d, engine::Vector2(d.x, -d.y), engine::Vector2(-d.x, d.y), -d}) {
            DrawPieces(text, offset, &outline->effectColor);
        }
    }
    DrawPieces(text, {0.0f, 0.0f}, nullptr);
}

void UiRenderer::DrawPieces(const engine::Text& text, engine::Vector2 offset,
                            const engine::Color* onlyColor) {
    const engine::Transform& transform = text.transform();
    // Text is drawn at the size it has on the screen, so it stays sharp at any canvas scale.
    const float pixelsPerUnit = std::max(std::abs(transform.lossyScale().y), 1e-3f);
    const auto pixelSize = [&](float fontSize) {
        // Glyphs need whole pixel sizes: font size 14 at a scale of 1.25 is 17.5 and becomes 18.
        return static_cast<int>(std::lround(fontSize * pixelsPerUnit));
    };
    const bool display = text.font == engine::Text::Font::Display;
    const auto style = [display](bool bold, bool italic) { return FontStyle{bold, italic, display || bold}; };
    const MeasureText measure = [&](std::string_view piece, float fontSize, bool bold, bool italic) {
        // Measures at the same rounded pixel size that Render uses, then converts back to label
        // units, so line breaks agree with the glyphs drawn.
        return _fonts.Measure(piece, pixelSize(fontSize), style(bold, italic)) / pixelsPerUnit;
    };
    const float groupAlpha = engine::CanvasGroup::AlphaFor(text.gameObject());
    const engine::Color tint = TransitionTint(text);
    // The placed pieces point into these runs, so they are kept in a local for the whole loop.
    const engine::RichText runs = text.Runs();
    engine::Rect area = text.rectTransform()->rect();
    area.x += offset.x;
    area.y += offset.y;
    for (const PlacedPiece& piece : LayoutRichText(runs, area, text.alignment, measure)) {
        engine::Color color = onlyColor != nullptr ? *onlyColor : piece.run->color;
        GLuint texture = 0;
        engine::Rect box = piece.box;
        if (piece.run->IsSprite()) {
            const engine::SpritePtr sprite = engine::SpriteSheet::InlineIcons().Resolve(*piece.run);
            if (!sprite) {
                // An unknown icon is skipped, but the square reserved by the layout stays as a
                // gap.
                continue;
            }
            texture = _sprites.TextureOf(*sprite);
            if (onlyColor == nullptr) {
                // Icons keep their own colours and take just the alpha of the run; in an outline
                // pass they are tinted like the text.
                color = engine::Color(1.0f, 1.0f, 1.0f, piece.run->color.a);
            }
        } else {
            const TextTexture& drawn = _fonts.Render(piece.text, pixelSize(piece.run->fontSize),
                                                     style(piece.run->bold, piece.run->italic));
            if (drawn.texture == 0) {
                continue;
            }
            texture = drawn.texture;
            // The quad takes the rendered texture's exact size, so that one texel covers one pixel
            // instead of being stretched to the measured box.
            box.width = static_cast<float>(drawn.width) / pixelsPerUnit;
            box.height = static_cast<float>(drawn.height) / pixelsPerUnit;
        }
        color = color * tint;
        color.a *= groupAlpha;
        const auto corners = Corners(transform, box);
        _batch.AddQuad(corners[0], corners[1], corners[2], corners[3], color);
        // Each piece has its own texture, so quads cannot be gathered across pieces.
        _batch.Flush(texture);
    }
}

} // namespace desktop
