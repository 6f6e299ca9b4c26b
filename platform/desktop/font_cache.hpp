#pragma once

#include "platform/engine/math/math.hpp"

#include <compare>
#include <epoxy/gl.h>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// A piece of text drawn white on clear, ready to be tinted.
struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Which face a piece of text is drawn in: the display face (titles, buttons, bold text) or the body face.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool display = false;
    friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
};

// A stretch of text that one face draws: the display face draws what it has glyphs for, the body face
// the rest.
struct FaceRun {
    std::string text;
    bool display = false;
    friend bool operator==(const FaceRun&, const FaceRun&) = default;
};

// The DejaVu Sans faces and the rounded display face through SDL2_ttf, opened per pixel size and style,
// and the textures of the pieces of text drawn lately (dropped once unused for a while, so changing labels
// do not pile up). Without the display face file everything is drawn in DejaVu Sans (one warning).
class FontCache {
public:
    static constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";
    static constexpr const char* DISPLAY_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    explicit FontCache(std::filesystem::path displayFont = DISPLAY_FONT);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    bool ok() const { return _ok; }
    // Pixels; zero when the font is missing.
    engine::Vector2 Measure(std::string_view text, int pixelSize, const FontStyle& style);
    // A texture with no name when there is nothing to draw.
    const TextTexture& Render(std::string_view text, int pixelSize, const FontStyle& style);
    // How the text splits between the display and the body face.
    std::vector<FaceRun> FaceRuns(std::string_view text, int pixelSize, const FontStyle& style);
    // Ends a frame: textures unused for UNUSED_FRAMES frames are freed.
    void EndFrame();

private:
    static constexpr long UNUSED_FRAMES = 120;
    struct Entry {
        TextTexture texture;
        long lastUsedFrame = 0;
    };

    TTF_Font* Font(int pixelSize, const FontStyle& style);

    std::filesystem::path _displayFont;
    bool _displayMissing = false;
    std::map<std::tuple<int, FontStyle>, TTF_Font*> _fonts;
    std::unordered_map<std::string, Entry> _textures;
    TextTexture _none;
    long _frame = 0;
    bool _ok = false;
};

} // namespace desktop
