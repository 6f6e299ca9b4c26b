#pragma once

#include <memory>
#include <string>

namespace engine {

struct Texture2D;

// How many pixels from each edge of a sprite keep their size when a sliced image stretches it.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsEmpty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

// A named picture that images show and labels place inline. The texture may be absent headless;
// the size in pixels is what layout and inline icons use. A sprite without a size stands for a name the
// catalogue lacks and draws as a plain box.
struct Sprite {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    std::shared_ptr<const Texture2D> texture;
    SpriteBorder border;
    float pixelsPerUnit = 1.0f; // a sliced image's borders are border / pixelsPerUnit canvas units

    bool HasSize() const { return width > 0.0f && height > 0.0f; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
