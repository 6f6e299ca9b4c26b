#pragma once

#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"

namespace engine {

// A sprite drawn in its rectangle, tinted by its colour; without a sprite a plain coloured box.
class Image : public Graphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;
    // Scenes name the sprite from the inline icon sheet; code may set any other.
    static constexpr auto Settings =
        std::tuple_cat(Graphic::Settings, MakeSettings(Setting("sprite", &Image::sprite),
                                                       Setting("preserveAspect", &Image::preserveAspect)));
};

} // namespace engine
