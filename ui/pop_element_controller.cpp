/*
 * Shows and hides an element through its animator or, without one, by scaling it. A level start,
 * and enabling if so set, shows it, either until told otherwise or for a set time.
 */
#include "ui/pop_element_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/render/animator.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

void PopElementController::OnEnable() {
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&PopElementController::TryShow>(this));
    if (showOnEnable) {
        TryShow();
    }
}

void PopElementController::OnDisable() {
    ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&PopElementController::TryShow>(this));
    // Zero scale at once, with no animation, lets the next scale-up start from nothing.
    transform().SetLocalScale(engine::Vector3::zero());
}

void PopElementController::TryShow() {
    if (autoHide) {
        ShowFor(durationBeforeAutoHide);
    } else {
        Show();
    }
}

void PopElementController::ShowFor(float seconds) {
    // Drops an earlier pending hide, so the time starts over: calls for 3 seconds at 0 and at 2
    // hide at 5.
    _currentTween.Kill();
    Show();
    _currentTween = engine::DOVirtual::DelayedCall(seconds, [this] { Hide(); }).SetLink(*this);
}

void PopElementController::Show() {
    SetShowing(true);
}

void PopElementController::Hide() {
    SetShowing(false);
    // Cancels a hide still waiting, which could otherwise close a later showing early.
    _currentTween.Kill();
}

void PopElementController::SetShowing(bool showing) {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetBool("isShowing", showing);
        return;
    }
    // Stops a scale tween still running, so that two do not pull the scale opposite ways.
    engine::DOKill(transform());
    engine::DOScale(transform(), showing ? 1.0f : 0.0f, SCALE_SEC)
        .SetEase(showing ? engine::Ease::OutBack : engine::Ease::InBack)
        .SetUpdate(true);
}

} // namespace bw
