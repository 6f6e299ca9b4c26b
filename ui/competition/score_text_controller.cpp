/*
 * Rebuilds the label as two coloured runs, padding then digits, on each enable and each change of
 * the score variable.
 */
#include "ui/competition/score_text_controller.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/color_text.hpp"

#include <string>

namespace bw {

void ScoreTextController::Awake() {
    _text = GetComponent<engine::Text>();
}

void ScoreTextController::OnEnable() {
    if (score) {
        score->onChange.Add(Action::Bind<&ScoreTextController::UpdateScoreText>(this), this);
    }
    // Catches up with changes made while the component was disabled and not subscribed.
    UpdateScoreText();
}

void ScoreTextController::OnDisable() {
    if (score) {
        score->onChange.Remove(Action::Bind<&ScoreTextController::UpdateScoreText>(this), this);
    }
}

void ScoreTextController::UpdateScoreText() {
    if (_text == nullptr || !score) {
        return;
    }
    const std::string digits = std::to_string(score->v());
    // Compared before subtracting, because an unsigned difference would wrap. With totalDigits 6,
    // a score of 1234 gets two zeros and reads 001234; 1234567 gets none and is shown whole.
    const std::size_t zeros = totalDigits > static_cast<int>(digits.size())
                                  ? static_cast<std::size_t>(totalDigits) - digits.size()
                                  : 0;
    _text->text = "<color=#" + engine::ColorToHexRGB(leadingZerosColor) + ">" + std::string(zeros, '0') +
                  "</color><color=#" + engine::ColorToHexRGB(scoreColor) + ">" + digits + "</color>";
}

} // namespace bw
