#pragma once

#include "platform/desktop/texture_cache.hpp"
#include "platform/engine/ui/sprite.hpp"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace desktop {

// Textures of sprites: their own picture when they carry one, else "sprites/<name>.png" of the asset
// folder (the inline icons and the catalogue's sprites), read once; a sprite with neither, or without a
// size, draws as a plain tinted box.
class SpriteArt {
public:
    SpriteArt(TextureCache& textures, std::filesystem::path assetFolder);
    SpriteArt(const SpriteArt&) = delete;
    SpriteArt& operator=(const SpriteArt&) = delete;
    ~SpriteArt();

    GLuint TextureOf(const engine::Sprite& sprite);

private:
    TextureCache& _textures;
    std::filesystem::path _assetFolder;
    std::unordered_map<std::string, GLuint> _byName; // 0 where the file is missing
};

} // namespace desktop
