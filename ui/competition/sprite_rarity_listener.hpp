/*
 * Declares a rarity listener whose four sprites come from settings and whose target image is found
 * at run time.
 */
#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/image.hpp"
#include "ui/competition/rarity_listener.hpp"

namespace bw {

// Shows one sprite per rarity mode on the image of its own object.
class SpriteRarityListener : public RarityListener {
public:
    // Also the fallback: ForRarity returns it for a value that is not a mode.
    engine::SpritePtr practiceSprite;
    engine::SpritePtr commonSprite;
    engine::SpritePtr limitedSprite;
    engine::SpritePtr epicSprite;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("practiceSprite", &SpriteRarityListener::practiceSprite),
                             engine::Setting("commonSprite", &SpriteRarityListener::commonSprite),
                             engine::Setting("limitedSprite", &SpriteRarityListener::limitedSprite),
                             engine::Setting("epicSprite", &SpriteRarityListener::epicSprite));

    void OnEnableListener() override;
    void OnRarityChanged(Rarity rarity) override;

protected:
    void Awake() override;

private:
    // Not owned; null until Awake, and still null if the object has no Image, in which case mode
    // changes do nothing.
    engine::Image* _image = nullptr;
};

} // namespace bw
