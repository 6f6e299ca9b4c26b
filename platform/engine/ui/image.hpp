#pragma once

#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/sprite.hpp"

namespace engine {

// A sprite drawn in its rectangle, tinted by its colour; without a sprite a plain coloured box.
class Image : public Graphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;
};

} // namespace engine
