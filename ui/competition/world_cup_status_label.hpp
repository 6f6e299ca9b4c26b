/*
 * Declares a label that mirrors the live state of the game week in an image and a text. Its
 * references and colours can be set through the settings table, and its enable and disable hooks
 * bracket the subscription to the week-change event.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"

#include <string_view>

namespace bw {

// "ONLINE" with a lit dot while a game week is live, "OFFLINE" otherwise.
class WorldCupStatusLabel : public engine::Component {
public:
    static constexpr std::string_view ONLINE_TEXT = "ONLINE";
    static constexpr std::string_view OFFLINE_TEXT = "OFFLINE";

    engine::Ref<engine::Image> statusDotImage;
    engine::Ref<engine::Text> statusText;
    // Both colours start out white, so until one is set differently only the caption tells live
    // from offline.
    engine::Color onColor = engine::Color::white();
    engine::Color offColor = engine::Color::white();

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("statusDotImage", &WorldCupStatusLabel::statusDotImage),
                             engine::Setting("statusText", &WorldCupStatusLabel::statusText),
                             engine::Setting("onColor", &WorldCupStatusLabel::onColor),
                             engine::Setting("offColor", &WorldCupStatusLabel::offColor));

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameWeekChanged(const GameWeek* gameWeek);
    // Takes no week because it looks up the live state itself, which lets enabling call it without
    // an event.
    void ShowState();
};

} // namespace bw
