#pragma once

#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/sprite.hpp"

namespace engine {

// A sprite drawn in its rectangle, tinted by its colour; without a sprite a plain coloured box.
class Image : public Graphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;
    // The sprite comes from code or the sprite sheet; scenes set the rest.
    static constexpr auto Settings =
        std::tuple_cat(Graphic::Settings, MakeSettings(Setting("preserveAspect", &Image::preserveAspect)));
};

} // namespace engine
