#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/account_records.hpp"

#include <string_view>

namespace bw {

// The home screen's daily zips: the claim button once the cached user's next claim has come, until then
// a countdown to it; a signed-out player is asked to log in.
class DailyRewardController : public engine::Component {
public:
    static constexpr std::string_view LOG_IN_TEXT = "Please log in to claim your daily reward";

    engine::Ref<engine::Text> waitText;
    engine::Ref<engine::Button> claimButton;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("waitText", &DailyRewardController::waitText),
                             engine::Setting("claimButton", &DailyRewardController::claimButton));

    void Setup(const User* user);
    void OnClaimClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Countdown(DateTime nextClaim);
    void StopCountdown();
    void SetWaitText(bool shown, std::string_view text);
    void SetButton(bool shown, bool interactable);

    engine::RoutineHandle _countdownRoutine;
};

} // namespace bw
