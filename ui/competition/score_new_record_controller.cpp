#include "ui/competition/score_new_record_controller.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

void ScoreNewRecordController::CheckRecord(int newScore, int bestScore) {
    if (!newRecordAlert) {
        return;
    }
    newRecordAlert->gameObject().SetActive(newScore >= bestScore);
    // Off for one frame's time, so the badge is laid out afresh once shown.
    newRecordAlert->SetEnabled(false);
    _relayout.Kill();
    _relayout = engine::DOVirtual::DelayedCall(engine::Time::deltaTime(), [alert = newRecordAlert] {
                    if (alert) {
                        alert->SetEnabled(true);
                    }
                }).SetLink(*this);
}

} // namespace bw
