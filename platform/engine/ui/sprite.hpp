#pragma once

#include <memory>
#include <string>

namespace engine {

struct Texture2D;

// A named picture that images show and labels place inline. The texture may be absent headless;
// the size in pixels is what layout and inline icons use.
struct Sprite {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    std::shared_ptr<const Texture2D> texture;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
