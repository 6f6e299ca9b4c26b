/*
 * Declares the card's component: its sprites and two tints come from settings, while the image is
 * taken from its own object.
 */
#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/image.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// The World Cup card's picture of the current mode, dimmed while no game week is live.
class UIWorldCupBackgroundImage : public engine::Component {
public:
    // Shown for Practice as well as Common, which is why there are three sprites for four modes.
    engine::SpritePtr commonSprite;
    engine::SpritePtr limitedSprite;
    engine::SpritePtr epicSprite;
    engine::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The default halves red, green and blue but keeps alpha at 1, so a dimmed card is darker and
    // not see-through.
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("commonSprite", &UIWorldCupBackgroundImage::commonSprite),
                             engine::Setting("limitedSprite", &UIWorldCupBackgroundImage::limitedSprite),
                             engine::Setting("epicSprite", &UIWorldCupBackgroundImage::epicSprite),
                             engine::Setting("enabledColor", &UIWorldCupBackgroundImage::enabledColor),
                             engine::Setting("disabledColor", &UIWorldCupBackgroundImage::disabledColor));

    // Bound directly to ZarvoRarity::OnRarityChanged, so its parameter must stay a single Rarity.
    void Setup(Rarity rarity);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameWeekChanged(const GameWeek* gameWeek);

    // Not owned; null until Awake finds it, and Setup does nothing while it is null.
    engine::Image* _image = nullptr;
};

} // namespace bw
