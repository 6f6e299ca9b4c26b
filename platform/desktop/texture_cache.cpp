/*
 * Keeps one GL texture per engine picture, keyed by the picture's address and watched through a
 * weak pointer, so the cache never keeps a picture alive. Get uploads on first use and Sweep
 * deletes what has expired; both need the GL context, as do construction and destruction.
 */
#include "platform/desktop/texture_cache.hpp"

#include <array>
#include <cstdint>

namespace desktop {

TextureCache::TextureCache() {
    const std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    _white = Upload(1, 1, white.data());
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : _entries) {
        glDeleteTextures(1, &entry.texture);
    }
    glDeleteTextures(1, &_white);
}

GLuint TextureCache::Get(const std::shared_ptr<const engine::Texture2D>& texture) {
    // The upload reads width x height x 4 bytes, so a 2 x 2 picture with fewer than 16 is answered
    // with white instead of being read past its end.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < static_cast<std::size_t>(texture->width) * texture->height * 4) {
        return _white;
    }
    auto found = _entries.find(texture.get());
    // An address can be reused after a picture is freed; the expired weak pointer then locks to
    // null and does not match.
    if (found != _entries.end() && found->second.source.lock() == texture) {
        return found->second.texture;
    }
    if (found != _entries.end()) {
        glDeleteTextures(1, &found->second.texture); // a new picture at a freed one's address
        _entries.erase(found);
    }
    const GLuint uploaded = Upload(texture->width, texture->height, texture->pixels.data());
    _entries.emplace(texture.get(), Entry{texture, uploaded});
    return uploaded;
}

void TextureCache::Sweep() {
    std::erase_if(_entries, [](auto& item) {
        if (!item.second.source.expired()) {
            return false;
        }
        glDeleteTextures(1, &item.second.texture);
        return true;
    });
}

GLuint TextureCache::Upload(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace desktop
