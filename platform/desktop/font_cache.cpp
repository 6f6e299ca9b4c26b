/*
 * Measures text and draws it into OpenGL textures that are reused while the string, size and style
 * stay the same. Measure and Render both split the text with FaceRuns and get an open font for
 * each run from Font; Render then joins the pieces and uploads them. Fonts stay open until the
 * cache is destroyed, while textures carry the frame of their last use and are dropped by
 * EndFrame, which therefore has to run once per frame. EndFrame and the destructor delete
 * textures, so the OpenGL context must be current for them.
 */
#include "platform/desktop/font_cache.hpp"

#include "platform/desktop/texture_cache.hpp"
#include "platform/engine/base/log.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace desktop {
namespace {

constexpr int MAX_PIXEL_SIZE = 512;
constexpr char32_t NOT_A_CHARACTER = 0xFFFD;

const char* BodyFaceFile(bool bold, bool italic) {
    if (bold) {
        return italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf";
    }
    return italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf";
}

// The body face that stands in for the display face: as heavy as the display face looks.
FontStyle BodyOf(const FontStyle& style) {
    // An italic display style that is not marked bold becomes bold italic here, which picks
    // DejaVuSans-BoldOblique.ttf.
    return {style.bold || style.display, style.italic, false};
}

// Size 24, bold, display and the text "Play" give "24b-dPlay". The digits end at the first flag
// and there are exactly three flags, so text that begins with digits cannot collide with another
// size.
std::string Key(std::string_view text, int pixelSize, const FontStyle& style) {
    std::string key = std::to_string(pixelSize);
    key += style.bold ? 'b' : '-';
    key += style.italic ? 'i' : '-';
    key += style.display ? 'd' : '-';
    key += text;
    return key;
}

// The character that starts at `at` and how many bytes it takes; a byte that starts no valid sequence is
// one byte of NOT_A_CHARACTER.
std::pair<char32_t, std::size_t> NextCharacter(std::string_view text, std::size_t at) {
    // `at` must lie inside the text. The lead byte's high bits give the length, and 0 marks a
    // stray continuation byte or an invalid lead.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size()) {
        return {NOT_A_CHARACTER, 1};
    }
    // The mask strips the length bits from the lead byte. For the bytes C3 A9 the length is 2, C3
    // & 1F leaves 3, and (3 << 6) | 29 gives E9, all in hexadecimal but the shift.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next >> 6) != 0x2) {
            return {NOT_A_CHARACTER, 1};
        }
        character = (character << 6) | (next & 0x3F);
    }
    return {character, length};
}

} // namespace

FontCache::FontCache(std::filesystem::path displayFont) : _displayFont(std::move(displayFont)) {
    _ok = TTF_WasInit() != 0 || TTF_Init() == 0;
    if (!_ok) {
        engine::Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
        return;
    }
    std::error_code error;
    // The overload with an error code returns false for an unreadable path instead of throwing.
    if (!std::filesystem::is_regular_file(_displayFont, error)) {
        _displayMissing = true;
        engine::Log::Warning("Display font " + _displayFont.string() + " is missing; titles use DejaVu Sans");
    }
}

FontCache::~FontCache() {
    for (auto& [key, entry] : _textures) {
        glDeleteTextures(1, &entry.texture.texture);
    }
    // Faces that failed to open are stored as null and skipped. The others must be closed before
    // TTF_Quit shuts the library down.
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (_ok) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::Font(int pixelSize, const FontStyle& style) {
    if (!_ok) {
        return nullptr;
    }
    // Clamping comes before the lookup, so sizes 0 and 1 share one font, and 900 shares the one
    // opened at 512.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    // The display face has a single weight, so its bold flag is forced to true and bold and plain
    // requests share one entry. Without the display file the request turns into its body face.
    const FontStyle face =
        style.display && !_displayMissing ? FontStyle{true, style.italic, true} : BodyOf(style);
    const auto key = std::make_tuple(pixelSize, face);
    auto found = _fonts.find(key);
    if (found != _fonts.end()) {
        return found->second;
    }
    const std::filesystem::path path =
        face.display ? _displayFont
                     : std::filesystem::path(FONT_FOLDER) / BodyFaceFile(face.bold, face.italic);
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (font == nullptr) {
        // Remembered as missing, so the log says it once per face and size.
        engine::Log::Error("Font " + path.string() + ": " + TTF_GetError());
    } else if (face.display && face.italic) {
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC); // the display face has no slanted cut
    }
    _fonts.emplace(key, font);
    return font;
}

std::vector<FaceRun> FontCache::FaceRuns(std::string_view text, int pixelSize, const FontStyle& style) {
    TTF_Font* display = style.display ? Font(pixelSize, style) : nullptr;
    // A null check alone is not enough: with the display file missing, Font returns the body face
    // instead. Null covers a display file that exists but would not open. Either way the whole
    // text goes to the body face.
    if (display == nullptr || _displayMissing) {
        return {{std::string(text), false}};
    }
    std::vector<FaceRun> runs;
    for (std::size_t at = 0; at < text.size();) {
        const auto [character, length] = NextCharacter(text, at);
        // Blanks and control characters count as provided, so they are not sent to the body face.
        // "A", a sign the display face lacks and then " B" give three runs, with the blank at the
        // start of the last. An invalid byte is looked up as NOT_A_CHARACTER but kept unchanged in
        // the run.
        const bool provided = character <= 0x20 || TTF_GlyphIsProvided32(display, character) != 0;
        if (runs.empty() || runs.back().display != provided) {
            runs.push_back({"", provided});
        }
        runs.back().text.append(text.substr(at, length));
        at += length;
    }
    return runs;
}

engine::Vector2 FontCache::Measure(std::string_view text, int pixelSize, const FontStyle& style) {
    engine::Vector2 size;
    for (const FaceRun& run : FaceRuns(text, pixelSize, style)) {
        // For a style without the display flag BodyOf changes nothing, so ordinary text keeps its
        // own face.
        TTF_Font* font = Font(pixelSize, run.display ? style : BodyOf(style));
        if (font == nullptr) {
            continue;
        }
        int width = 0;
        int height = TTF_FontHeight(font);
        // An empty run keeps width 0 and the font's line height.
        if (!run.text.empty()) {
            TTF_SizeUTF8(font, run.text.c_str(), &width, &height);
        }
        size.x += static_cast<float>(width);
        size.y = std::max(size.y, static_cast<float>(height));
    }
    return size;
}

// The reference stays valid while other texts are added, since an unordered_map does not move its
// elements, but it dies when EndFrame drops the entry. Callers should ask again each frame, which
// also renews lastUsedFrame.
const TextTexture& FontCache::Render(std::string_view text, int pixelSize, const FontStyle& style) {
    const std::string key = Key(text, pixelSize, style);
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        found->second.lastUsedFrame = _frame;
        return found->second.texture;
    }
    if (text.empty()) {
        return _none;
    }
    // Each run drawn in its face, then set side by side on one baseline.
    struct Drawn {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Drawn> drawn;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (const FaceRun& run : FaceRuns(text, pixelSize, style)) {
        TTF_Font* font = Font(pixelSize, run.display ? style : BodyOf(style));
        SDL_Surface* surface =
            font != nullptr ? TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255})
                            : nullptr;
        // The conversion gives every piece four bytes per pixel, in the order R, G, B, A on
        // little-endian machines. A run that fails here is left out and the others are still
        // drawn.
        SDL_Surface* rgba =
            surface != nullptr ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            continue;
        }
        drawn.push_back({rgba, TTF_FontAscent(font)});
        width += rgba->w;
        ascent = std::max(ascent, drawn.back().ascent);
        descent = std::max(descent, rgba->h - drawn.back().ascent);
    }
    // Nothing is cached on this path, so the next call with the same text tries again.
    if (drawn.empty()) {
        engine::Log::Warning(std::string("Text not drawn: ") + TTF_GetError());
        return _none;
    }
    TextTexture made;
    made.width = width;
    // The tallest ascent and the deepest descent may come from different pieces. With ascent 20
    // and height 26 beside ascent 18 and height 25, the result is 20 + 7 = 27 rows, and the second
    // piece starts at row 2.
    made.height = ascent + descent;
    // The texture upload reads tightly packed rows.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(made.width) * made.height * 4);
    int left = 0;
    for (const Drawn& piece : drawn) {
        const SDL_Surface* rgba = piece.surface;
        const int top = ascent - piece.ascent;
        for (int row = 0; row < rgba->h; ++row) {
            // An SDL row may be padded beyond its pixels, so rows are found through pitch and
            // copied one by one. Pixels that no piece covers keep their initial zero and stay
            // clear.
            const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) +
                                 static_cast<std::ptrdiff_t>(row) * rgba->pitch;
            const auto target = (static_cast<std::ptrdiff_t>(top + row) * made.width + left) * 4;
            std::copy_n(source, rgba->w * 4, pixels.begin() + target);
        }
        left += rgba->w;
        SDL_FreeSurface(piece.surface);
    }
    made.texture = TextureCache::Upload(made.width, made.height, pixels.data());
    return _textures.emplace(key, Entry{made, _frame}).first->second.texture;
}

void FontCache::EndFrame() {
    // A texture last used in frame 10 survives through frame 129 and is deleted at the end of
    // frame 130. Counting up only after the sweep gives textures used in this frame an age of 0.
    std::erase_if(_textures, [this](auto& item) {
        if (_frame - item.second.lastUsedFrame < UNUSED_FRAMES) {
            return false;
        }
        glDeleteTextures(1, &item.second.texture.texture);
        return true;
    });
    ++_frame;
}

} // namespace desktop
