#pragma once

#include "platform/engine/math/math.hpp"

#include <epoxy/gl.h>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// A piece of text drawn white on clear, ready to be tinted.
struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// The DejaVu Sans faces through SDL2_ttf, opened per pixel size and style, and the textures of the
// pieces of text drawn lately (dropped once unused for a while, so changing labels do not pile up).
class FontCache {
public:
    static constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";

    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    bool ok() const { return _ok; }
    // Pixels; zero when the font is missing.
    engine::Vector2 Measure(std::string_view text, int pixelSize, bool bold, bool italic);
    // A texture with no name when there is nothing to draw.
    const TextTexture& Render(std::string_view text, int pixelSize, bool bold, bool italic);
    // Ends a frame: textures unused for UNUSED_FRAMES frames are freed.
    void EndFrame();

private:
    static constexpr long UNUSED_FRAMES = 120;
    struct Entry {
        TextTexture texture;
        long lastUsedFrame = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold, bool italic);

    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;
    std::unordered_map<std::string, Entry> _textures;
    TextTexture _none;
    long _frame = 0;
    bool _ok = false;
};

} // namespace desktop
