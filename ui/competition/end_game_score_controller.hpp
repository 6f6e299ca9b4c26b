#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/model/competition_records.hpp"
#include "toolbox/typed_vars.hpp"
#include "ui/competition/rank_entry.hpp"
#include "ui/competition/score_new_record_controller.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bw {

// Posts the run's score by patching the level opened for the run; a tournament's answer fills the three
// rank rows around the player and the new-record badge, a brawl's is kept for the results screen.
class EndGameScoreController : public engine::Component {
public:
    using OnPostScore = std::function<void(bool)>;

    engine::Ref<IntVar> score;
    engine::Ref<RankEntry> rankEntry1;
    engine::Ref<RankEntry> rankEntry2;
    engine::Ref<RankEntry> rankEntry3;
    engine::Ref<ScoreNewRecordController> newRecordController;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("score", &EndGameScoreController::score),
        engine::Setting("rankEntry1", &EndGameScoreController::rankEntry1),
        engine::Setting("rankEntry2", &EndGameScoreController::rankEntry2),
        engine::Setting("rankEntry3", &EndGameScoreController::rankEntry3),
        engine::Setting("newRecordController", &EndGameScoreController::newRecordController));

    // Calls onPostScore once: true when posted (or when Practice has nothing to post), false otherwise.
    void PostScore(OnPostScore onPostScore);
    // What the last post gave onPostScore; none while it is on its way.
    const std::optional<bool>& PostAnswer() const { return _postAnswer; }
    void PatchLevel(const std::string& levelId, OnPostScore onPostScore);
    void PatchBrawlLevel(const std::string& levelId, OnPostScore onPostScore);
    void PatchSoloLevel(const std::string& levelId, OnPostScore onPostScore);
    void PatchTournamentLevel(const std::string& levelId, OnPostScore onPostScore);

private:
    // The answer's handler, called only while this screen still waits for this post: a patch outlives the
    // screen (it runs on the catalogue's singleton, so leaving early loses no score), its answer does not.
    // An answer's handler that says whether the patch was taken and reports a taken one's finish.
    template <class T, void (*FinishEvent)(const T&, Rarity, const GameWeekFields&)>
    std::function<void(const std::optional<T>&)> Confirmed(OnPostScore onPostScore);
    template <class T>
    void SendPatch(const std::string& levelId, std::function<void(const std::optional<T>&)> onAnswer);
    // False after the warning when the player is not in the answer's scores.
    bool ShowRanks(const TournamentLevel& answer);
    void HideRankRows();
    int Score() const { return score ? score->v() : 0; }
    std::array<RankEntry*, 3> Rows() const { return {rankEntry1.get(), rankEntry2.get(), rankEntry3.get()}; }

    std::uint64_t _post = 0;
    std::optional<bool> _postAnswer;
};

} // namespace bw
