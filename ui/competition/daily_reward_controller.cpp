/*
 * Switches the daily reward between logged out, claimable and waiting. Setup alone makes that
 * choice, and it is reached from enabling, from user updates, from the claim's answer and from the
 * end of the countdown. It stops the running countdown before anything else, so two never write to
 * the label together. Disabling takes back the subscription, the click listener and the countdown.
 */
#include "ui/competition/daily_reward_controller.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/time/waits.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "toolbox/extensions.hpp"
#include "ui/competition/time_left.hpp"

namespace bw {

void DailyRewardController::OnEnable() {
    Setup(ZarvoUser::GetUser());
    ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>::Bind<&DailyRewardController::Setup>(this));
    if (claimButton) {
        claimButton->onClick.AddListener([this] { OnClaimClicked(); }, this);
    }
}

void DailyRewardController::OnDisable() {
    ZarvoUser::OnUserUpdated.Remove(ActionOf<const User*>::Bind<&DailyRewardController::Setup>(this));
    if (claimButton) {
        claimButton->onClick.RemoveListeners(this);
    }
    StopCountdown();
}

void DailyRewardController::Setup(const User* user) {
    StopCountdown();
    if (user == nullptr) {
        // Keeps the button as visible as it was but blocks it; a claim that gives back no user
        // ends up here too.
        SetButton(claimButton && claimButton->gameObject().activeSelf(), false);
        SetWaitText(true, LOG_IN_TEXT);
        return;
    }
    const bool claimable = TimeLeft(user->NextZipsClaim).count() <= 0;
    SetButton(claimable, claimable);
    // An empty text leaves the label's old words in place until the countdown writes the time.
    SetWaitText(!claimable, "");
    // A claim's answer can arrive after the panel was hidden, and no countdown is started then.
    if (!claimable && gameObject().activeInHierarchy()) {
        _countdownRoutine = StartCoroutine(Countdown(user->NextZipsClaim));
    }
}

void DailyRewardController::OnClaimClicked() {
    if (claimButton) {
        // Blocked until the next Setup, so a second click cannot send another claim in the
        // meantime.
        claimButton->interactable = false;
    }
    ZarvoUser::Instance().ClaimZips(
        [this, alive = engine::Ref<DailyRewardController>(this)](std::optional<User> user) {
            if (alive) {
                Setup(user ? &*user : nullptr);
            }
        });
}

engine::Routine DailyRewardController::Countdown(DateTime nextClaim) {
    // The time left is worked out afresh from the target each round, so late wake-ups do not add
    // up.
    for (std::chrono::seconds left = TimeLeft(nextClaim); left.count() > 0; left = TimeLeft(nextClaim)) {
        SetWaitText(true, Extensions::ToTimeString(left, false));
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    Setup(ZarvoUser::GetUser());
}

void DailyRewardController::StopCountdown() {
    StopCoroutine(_countdownRoutine);
    _countdownRoutine = {};
}

void DailyRewardController::SetWaitText(bool shown, std::string_view text) {
    if (!waitText) {
        return;
    }
    waitText->gameObject().SetActive(shown);
    if (!text.empty()) {
        waitText->text = std::string(text);
    }
}

void DailyRewardController::SetButton(bool shown, bool interactable) {
    if (!claimButton) {
        return;
    }
    claimButton->gameObject().SetActive(shown);
    claimButton->interactable = interactable;
}

} // namespace bw
