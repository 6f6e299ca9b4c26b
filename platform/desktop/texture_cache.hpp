#pragma once

#include "platform/engine/render/texture.hpp"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace desktop {

// Engine pictures in video memory: each uploaded the first time it is drawn and freed once the engine
// dropped it. A plain white texture stands in for "no picture".
class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    GLuint Get(const std::shared_ptr<const engine::Texture2D>& texture);
    GLuint white() const { return _white; }
    // Frees the textures whose pictures are gone.
    void Sweep();

    // A texture of `width` x `height` RGBA pixels, rows from the top; the caller deletes it.
    static GLuint Upload(int width, int height, const void* pixels);

private:
    struct Entry {
        std::weak_ptr<const engine::Texture2D> source;
        GLuint texture = 0;
    };
    std::unordered_map<const engine::Texture2D*, Entry> _entries;
    GLuint _white = 0;
};

} // namespace desktop
