/*
 * Lays the whole countdown out on one tween sequence when the component awakes, then restarts,
 * pauses, completes or kills that same sequence. Each step swaps the label, then fades and scales
 * the text, and a callback at the start of the last step sets the game state. Skipping reaches the
 * same state early.
 */
#include "flow/pregame_countdown.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

namespace {
constexpr float FADE_IN_UNITS = 0.25f;
constexpr float FADE_OUT_START_UNITS = 0.5f;
constexpr float GROWN_SCALE = 1.5f;
} // namespace

void PregameCountdown::Awake() {
    if (!_canvasAnimator) {
        _canvasAnimator = GetComponent<PanelVisibility>();
    }
    BuildSequence();
}

void PregameCountdown::BuildSequence() {
    _sequence = engine::DOTween::Sequence();
    // Without auto-kill a finished sequence stays alive, so OnEnable can restart it.
    _sequence.SetEase(engine::Ease::Linear).SetAutoKill(false).SetLink(*this);
    AppendStep(0.0f, "3");
    AppendStep(1.0f, "2");
    AppendStep(2.0f, "1");
    AppendStep(3.0f, "GO");
    _sequence.InsertCallback(3.0f / speed, [] { GameState::SetState(GameState::Gameplay()); });
    _sequence.Pause();
}

void PregameCountdown::AppendStep(float startUnit, const std::string& label) {
    // At speed 2 a unit is 0.5 s: the step at unit 2 starts at 1 s, is faded in by 1.125 s and
    // fades out from 1.25 s to 1.5 s.
    const float unitSec = 1.0f / speed;
    const float startSec = startUnit * unitSec;
    _sequence.InsertCallback(startSec, [this, label] { ShowLabel(label); });
    if (!countdownText) {
        return;
    }
    engine::Text* text = countdownText.get();
    const auto getColor = [text] { return text->color; };
    const auto setColor = [text](const engine::Color& color) { text->color = color; };
    _sequence.Insert(startSec, engine::DOFade(getColor, setColor, 1.0f, FADE_IN_UNITS * unitSec));
    _sequence.Insert(startSec, engine::DOScale(text->transform(), GROWN_SCALE, unitSec));
    _sequence.Insert(startSec + FADE_OUT_START_UNITS * unitSec,
                     engine::DOFade(getColor, setColor, 0.0f, (1.0f - FADE_OUT_START_UNITS) * unitSec));
}

void PregameCountdown::ShowLabel(const std::string& label) {
    if (countdownText) {
        countdownText->text = label;
        // The step before grows the text to 1.5, so each label has to start again from 1.
        countdownText->transform().SetLocalScale(engine::Vector3::one());
    }
}

void PregameCountdown::OnEnable() {
    if (_canvasAnimator && _canvasAnimator->IsHidden()) {
        return;
    }
    _skipCount = 0;
    _sequence.Restart();
}

void PregameCountdown::OnDisable() {
    _sequence.Pause();
}

void PregameCountdown::OnDestroy() {
    _sequence.Kill();
}

void PregameCountdown::Skip() {
    ++_skipCount;
    if (_skipCount < SKIPS_TO_START) {
        return;
    }
    engine::Log::Message("Skip countdown", this);
    _sequence.Complete(false);
    // Set here directly, because completing with false does not run the sequence's own callbacks.
    GameState::SetState(GameState::Gameplay());
}

} // namespace bw
