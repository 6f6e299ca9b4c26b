#pragma once

#include "platform/engine/core/game_object.hpp"
#include "ui/competition/rank_display_base.hpp"

#include <string_view>

namespace bw {

// A ranking list row: the rank, the score on a pill of the row's colour and, on the player's row, an alert
// when the player climbed since the rank stored last.
class RankEntry : public RankDisplayBase {
public:
    static constexpr std::string_view LAST_RANK_KEY = "LastRank";
    static constexpr std::string_view PLAYING_TEXT = "playing...";

    engine::Ref<engine::GameObject> newRankAlert;
    engine::Ref<engine::GameObject> scoreGradient;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> newRankAlertText;
    engine::Ref<engine::Image> scorePlainColor;
    bool showNewRankAlert = false;
    engine::Ref<engine::Image> crownRankImage;

    static constexpr auto Settings =
        std::tuple_cat(RankDisplayBase::Settings,
                       engine::MakeSettings(engine::Setting("newRankAlert", &RankEntry::newRankAlert),
                                            engine::Setting("scoreGradient", &RankEntry::scoreGradient),
                                            engine::Setting("rankText", &RankEntry::rankText),
                                            engine::Setting("newRankAlertText", &RankEntry::newRankAlertText),
                                            engine::Setting("scorePlainColor", &RankEntry::scorePlainColor),
                                            engine::Setting("showNewRankAlert", &RankEntry::showNewRankAlert),
                                            engine::Setting("crownRankImage", &RankEntry::crownRankImage)));

    void SetColor(Rarity rarity) override;
    void UpdateScoreText(int score) override;

    // Fills the row; the player's row stores its rank as "LastRank", showing the climb from the stored one.
    void SetRankEntry(Rarity rarity, const LevelBase* level, int rank, bool isPlayer);
    // A brawl level still being played: no rank and no prize yet.
    void SetOngoingBrawlEntry(Rarity rarity, const LevelBase* level, bool isPlayer);
    // A brawl seat nobody has taken yet.
    void SetDefaultBrawlEntry(Rarity rarity);
    void SetCrown();

private:
    void ShowNewRankAlert(int stored, int rank);
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    void SetCrownShown(bool shown);
};

} // namespace bw
