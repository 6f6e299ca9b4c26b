#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"

#include <string>

namespace bw {

// What one shop item looks like: its picture, title and price, next to the labels that show them.
class ShopItemSetter : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> price;
    engine::SpritePtr imageSprite;
    std::string titleText;
    std::string priceValue;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("image", &ShopItemSetter::image), engine::Setting("title", &ShopItemSetter::title),
        engine::Setting("price", &ShopItemSetter::price),
        engine::Setting("imageSprite", &ShopItemSetter::imageSprite),
        engine::Setting("titleText", &ShopItemSetter::titleText),
        engine::Setting("priceValue", &ShopItemSetter::priceValue));
};

} // namespace bw
