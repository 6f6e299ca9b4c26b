#pragma once

#include "platform/engine/ui/outline.hpp"
#include "ui/competition/rank_display_base.hpp"

namespace bw {

// A podium panel: outlined in the panel's colour, its score written with six digits whose leading zeros
// are dimmed.
class RankTopPanel : public RankDisplayBase {
public:
    static constexpr int SCORE_DIGITS = 6;

    engine::Ref<engine::Outline> outline;
    engine::Color leadingZerosColor = engine::Color::white();
    engine::Color scoreColor = engine::Color::white();

    static constexpr auto Settings = std::tuple_cat(
        RankDisplayBase::Settings,
        engine::MakeSettings(engine::Setting("outline", &RankTopPanel::outline),
                             engine::Setting("leadingZerosColor", &RankTopPanel::leadingZerosColor),
                             engine::Setting("scoreColor", &RankTopPanel::scoreColor)));

    void SetColor(Rarity rarity) override;
    void UpdateScoreText(int score) override;

    void SetRankTopPanel(Rarity rarity, const TournamentLevel* level, int rank, bool isPlayer) {
        SetData(rarity, level, rank, isPlayer);
    }
};

} // namespace bw
