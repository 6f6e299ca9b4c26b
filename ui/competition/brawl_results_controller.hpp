#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"
#include "ui/competition/rank_entry.hpp"

#include <vector>

namespace bw {

// The brawl results screen, worked out again each time it opens from the current brawl level: while the
// brawl fills up, the others' scores without ranks and the player pinned at the bottom; once all six have
// played, the final ranks with crowns and a CLAIM button when the player's place earns a prize.
class BrawlResultsController : public engine::Component {
public:
    static constexpr std::size_t ROWS = 6;
    // The last row is the player's while the brawl is still filling up.
    static constexpr std::size_t PLAYER_ROW = ROWS - 1;

    std::vector<engine::Ref<RankEntry>> rankEntries = std::vector<engine::Ref<RankEntry>>(ROWS);
    engine::Ref<engine::GameObject> spacerImage;
    engine::Ref<engine::GameObject> vsImage;
    engine::Ref<engine::GameObject> ongoingInfoPanel;
    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Text> mainButtonText;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("rankEntries", &BrawlResultsController::rankEntries),
                             engine::Setting("spacerImage", &BrawlResultsController::spacerImage),
                             engine::Setting("vsImage", &BrawlResultsController::vsImage),
                             engine::Setting("ongoingInfoPanel", &BrawlResultsController::ongoingInfoPanel),
                             engine::Setting("mainButton", &BrawlResultsController::mainButton),
                             engine::Setting("mainButtonText", &BrawlResultsController::mainButtonText));

    void SetRanks();
    void SetElementsFinished(int playerIndex);
    void SetRanksFinished(const std::pmr::vector<BrawlLevel>& levels, Rarity rarity);
    void SetElementOngoing();
    void SetRanksOngoing(const std::pmr::vector<BrawlLevel>& levels, int playerIndex, Rarity rarity);
    bool HasPlayerReward(int playerRank) const;
    void ClaimBrawlReward();
    void GoBackToCompeteView();

protected:
    void OnEnable() override;

private:
    RankEntry* Row(std::size_t index) const;
    void SetLabel(const char* label);
};

} // namespace bw
