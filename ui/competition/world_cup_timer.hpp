#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"

#include <string_view>

namespace bw {

// The countdown to the end of the live game week, or to the start of the next one; it turns from the one
// to the other when the week begins.
class WorldCupTimer : public engine::Component {
public:
    static constexpr std::string_view NO_GAME_WEEK_TEXT = "No game week found";
    static constexpr std::string_view TIME_LEFT_TEXT = "Time Left";
    static constexpr std::string_view NEXT_WORLD_CUP_TEXT = "Next World Cup";

    engine::Ref<engine::Text> waitTitle;
    engine::Ref<engine::Text> waitText;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("waitTitle", &WorldCupTimer::waitTitle),
                             engine::Setting("waitText", &WorldCupTimer::waitText));

    void Setup(const GameWeek* gameWeek);
    void TestSetup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Countdown(DateTime target);
    void StopCountdown();
    void SetTitle(std::string_view title);

    engine::RoutineHandle _countdownRoutine;
};

} // namespace bw
