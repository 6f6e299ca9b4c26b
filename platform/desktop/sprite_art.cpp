/*
 * Turns a sprite into a GL texture: the sprite's own picture through the shared texture cache,
 * else a PNG read from disk and remembered by name, else plain white. Textures read from disk
 * belong to this object and go with it, so its destructor needs the GL context.
 */
#include "platform/desktop/sprite_art.hpp"

#include "platform/engine/base/log.hpp"

#include <stb_image.h>

namespace desktop {

SpriteArt::SpriteArt(TextureCache& textures, std::filesystem::path assetFolder)
    : _textures(textures), _assetFolder(std::move(assetFolder)) {}

SpriteArt::~SpriteArt() {
    for (auto& [name, texture] : _byName) {
        glDeleteTextures(1, &texture);
    }
}

GLuint SpriteArt::TextureOf(const engine::Sprite& sprite) {
    if (sprite.texture) {
        return _textures.Get(sprite.texture);
    }
    if (!sprite.HasSize()) {
        return _textures.white(); // a name the catalogue lacks, logged when the scene named it
    }
    auto found = _byName.find(sprite.name);
    if (found == _byName.end()) {
        const std::filesystem::path file = _assetFolder / "sprites" / (sprite.name + ".png");
        int width = 0;
        int height = 0;
        int channels = 0;
        // Asking for 4 channels makes stb_image expand grey or RGB files to the RGBA that Upload
        // expects.
        stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
        GLuint texture = 0;
        if (pixels != nullptr) {
            texture = TextureCache::Upload(width, height, pixels);
            stbi_image_free(pixels);
        } else {
            engine::Log::Warning("Sprite " + sprite.name + ": no picture at " + file.string());
        }
        // A failed load is remembered as 0, so a missing file is not tried and logged again on the
        // next draw.
        found = _byName.emplace(sprite.name, texture).first;
    }
    return found->second != 0 ? found->second : _textures.white();
}

} // namespace desktop
