#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/net/reachability_probe.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/enums.hpp"

#include <string_view>

namespace bw {

// The lobby's World Cup button: its price in the current mode, yellow when the player can pay it, closed
// while no game week is live. A click enters the week's tournament once the backend answers.
class UIWorldCupMainButton : public engine::Component {
public:
    static constexpr float POP_DELAY_SEC = 0.25f;
    static constexpr std::string_view COMMON_TEXT = "PLAY!";
    static constexpr std::string_view LIMITED_TEXT = "PLAY <sprite=0>2k";
    static constexpr std::string_view EPIC_TEXT = "PLAY <sprite=0>5k";
    static constexpr std::string_view CLOSED_TEXT = "CLOSED";

    UIWorldCupMainButton() = default;
    // A copy (a template's) keeps the settings and starts with a probe and a check of its own.
    UIWorldCupMainButton(const UIWorldCupMainButton& other)
        : engine::Component(other), buttonText(other.buttonText), yellowSprite(other.yellowSprite),
          lightGraySprite(other.lightGraySprite) {}

    engine::Ref<engine::Text> buttonText;
    engine::SpritePtr yellowSprite;
    engine::SpritePtr lightGraySprite;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("buttonText", &UIWorldCupMainButton::buttonText),
                             engine::Setting("yellowSprite", &UIWorldCupMainButton::yellowSprite),
                             engine::Setting("lightGraySprite", &UIWorldCupMainButton::lightGraySprite));

    void Setup(Rarity rarity);
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGameWeekChanged(const GameWeek* gameWeek);
    void Show(std::string_view text, const engine::SpritePtr& sprite, bool clickable);
    engine::Routine PlayOnceReachable();

    engine::Button* _button = nullptr;
    engine::Image* _image = nullptr;
    engine::ReachabilityProbe _probe;
    engine::RoutineHandle _check;
};

} // namespace bw
