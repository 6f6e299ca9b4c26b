/*
 * Colours a podium panel's outline and pads its score with zeros in a second colour.
 */
#include "ui/competition/rank_top_panel.hpp"

#include "platform/engine/ui/color_text.hpp"

#include <string>

namespace bw {

void RankTopPanel::SetColor(Rarity rarity) {
    if (outline) {
        outline->effectColor = ChosenColor(rarity);
    }
}

void RankTopPanel::UpdateScoreText(int score) {
    const std::string digits = std::to_string(score);
    // A score of 1234 gets two zeros, "00" before "1234". Seven digits get none, and the test
    // keeps the unsigned subtraction from wrapping.
    const std::size_t zeros = digits.size() < SCORE_DIGITS ? SCORE_DIGITS - digits.size() : 0;
    SetText(scoreText, "<color=#" + engine::ColorToHexRGB(leadingZerosColor) + ">" + std::string(zeros, '0') +
                           "</color><color=#" + engine::ColorToHexRGB(scoreColor) + ">" + digits +
                           "</color>");
}

} // namespace bw
