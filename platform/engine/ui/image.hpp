#pragma once

#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"

#include <array>

namespace engine {

// A sprite drawn in its rectangle, tinted by its colour; without a sprite a plain coloured box. A sliced
// image keeps the sprite's border at its size and stretches the middle (see NineSlice).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    // Divides a sliced image's sprite borders: below 1 they grow, so an image inside a scaled-down branch
    // keeps the corners of one drawn at full size.
    float pixelsPerUnitMultiplier = 1.0f;
    // Scenes name a sprite of the inline icon sheet or of the sprite catalogue.
    static constexpr auto Settings = std::tuple_cat(
        Graphic::Settings, MakeSettings(Setting("sprite", &Image::sprite), Setting("type", &Image::type),
                                        Setting("preserveAspect", &Image::preserveAspect),
                                        Setting("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)));

    // Shown in place of the sprite while set (a pressed button's sprite); not a setting.
    SpritePtr overrideSprite;
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

constexpr std::array<EnumEntry<Image::Type>, 2> EnumEntries(Image::Type) {
    return {{{Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}}};
}

} // namespace engine
