#include "platform/desktop/font_cache.hpp"

#include "platform/desktop/texture_cache.hpp"
#include "platform/engine/base/log.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace desktop {
namespace {

constexpr int MAX_PIXEL_SIZE = 512;

const char* FaceFile(bool bold, bool italic) {
    if (bold) {
        return italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf";
    }
    return italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf";
}

std::string Key(std::string_view text, int pixelSize, bool bold, bool italic) {
    std::string key = std::to_string(pixelSize);
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    key += text;
    return key;
}

} // namespace

FontCache::FontCache() {
    _ok = TTF_WasInit() != 0 || TTF_Init() == 0;
    if (!_ok) {
        engine::Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
    }
}

FontCache::~FontCache() {
    for (auto& [key, entry] : _textures) {
        glDeleteTextures(1, &entry.texture.texture);
    }
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (_ok) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::Font(int pixelSize, bool bold, bool italic) {
    if (!_ok) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const auto key = std::make_tuple(pixelSize, bold, italic);
    auto found = _fonts.find(key);
    if (found != _fonts.end()) {
        return found->second;
    }
    const std::string path = std::string(FONT_FOLDER) + FaceFile(bold, italic);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        // Remembered as missing, so the log says it once per face and size.
        engine::Log::Error("Font " + path + ": " + TTF_GetError());
    }
    _fonts.emplace(key, font);
    return font;
}

engine::Vector2 FontCache::Measure(std::string_view text, int pixelSize, bool bold, bool italic) {
    TTF_Font* font = Font(pixelSize, bold, italic);
    if (font == nullptr) {
        return {};
    }
    int width = 0;
    int height = TTF_FontHeight(font);
    if (!text.empty()) {
        TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

const TextTexture& FontCache::Render(std::string_view text, int pixelSize, bool bold, bool italic) {
    const std::string key = Key(text, pixelSize, bold, italic);
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        found->second.lastUsedFrame = _frame;
        return found->second.texture;
    }
    TTF_Font* font = Font(pixelSize, bold, italic);
    if (font == nullptr || text.empty()) {
        return _none;
    }
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba =
        drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        engine::Log::Warning(std::string("Text not drawn: ") + TTF_GetError());
        return _none;
    }
    TextTexture made;
    made.width = rgba->w;
    made.height = rgba->h;
    // The texture upload reads tightly packed rows.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* source =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        std::copy_n(source, rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    made.texture = TextureCache::Upload(made.width, made.height, pixels.data());
    return _textures.emplace(key, Entry{made, _frame}).first->second.texture;
}

void FontCache::EndFrame() {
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
