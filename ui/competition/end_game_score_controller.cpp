/*
 * Sends the run's score as a patch to the current level and turns the answer into a true or false
 * for the caller. PostScore numbers the post, waits a moment and hands over to the method for the
 * level type. Those methods share SendPatch, which drops answers that belong to an older post or
 * reach a disabled screen. Solo and brawl answers pass through Confirmed, a tournament's through
 * ShowRanks, which can still turn a received answer into false.
 */
#include "ui/competition/end_game_score_controller.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

#include <algorithm>
#include <type_traits>

namespace bw {

namespace {

// EndGameViewController's compile-time check of its timeout adds the same 0.1 second to the
// retries, so the two have to change together.
constexpr float PATCH_DELAY_SEC = 0.1f;
constexpr std::string_view NULL_RESPONSE = "patchLevelResponse is null";

} // namespace

void EndGameScoreController::PostScore(OnPostScore onPostScore) {
    // A new number makes earlier posts stale: their delayed call and their answer both compare
    // with _post and drop out without calling back.
    const std::uint64_t post = ++_post;
    _postAnswer.reset();
    // Wraps the callback so that each path below, early returns included, records its result
    // first; a caller that reads PostAnswer inside the callback already sees it. The callback must
    // not be empty, as it is called without a check.
    onPostScore = [this, told = std::move(onPostScore)](bool posted) {
        _postAnswer = posted;
        told(posted);
    };
    HideRankRows();
    if (ZarvoRarity::Current() == Rarity::Practice) {
        engine::Log::Message("Practice, not posting score", this);
        // Called before PostScore returns, like the false for a missing level id below, so a
        // caller must have its own state ready before posting.
        onPostScore(true);
        return;
    }
    engine::Log::Message("Posting score of " + std::to_string(Score()) + " for " +
                             ZarvoUser::Username().value_or("") + " in " +
                             std::string(MemberName(ZarvoGames::CurrentLevelType())) + " level",
                         this);
    const std::optional<std::string>& levelId = ZarvoGames::CurrentLevelId();
    if (!levelId || levelId->empty()) {
        engine::Log::Warning("Level id is null or empty, cannot post score", this);
        onPostScore(false);
        return;
    }
    // The id is copied now, while the level type and the score are read only when the delay is
    // over. A post overtaken by a newer one in that time sends nothing.
    engine::DOVirtual::DelayedCall(PATCH_DELAY_SEC, [this, post, levelId = *levelId,
                                                     onPostScore = std::move(onPostScore)]() mutable {
        if (post == _post) {
            PatchLevel(levelId, std::move(onPostScore));
        }
    }).SetLink(*this);
}

void EndGameScoreController::PatchLevel(const std::string& levelId, OnPostScore onPostScore) {
    switch (ZarvoGames::CurrentLevelType()) {
    case LevelType::Brawl:
        PatchBrawlLevel(levelId, std::move(onPostScore));
        return;
    case LevelType::Solo:
        PatchSoloLevel(levelId, std::move(onPostScore));
        return;
    case LevelType::Tournament:
        PatchTournamentLevel(levelId, std::move(onPostScore));
        return;
    }
    // Reached only by a value that none of the cases names, since each of them returns; the caller
    // still gets its answer.
    engine::Log::Error("EndGameScoreController.PatchLevel: not a level type: " +
                           std::to_string(static_cast<int>(ZarvoGames::CurrentLevelType())),
                       this);
    onPostScore(false);
}

void EndGameScoreController::PatchSoloLevel(const std::string& levelId, OnPostScore onPostScore) {
    SendPatch<SoloLevel>(
        levelId, Confirmed<SoloLevel, &AnalyticsController::FinishSoloLevelEvent>(std::move(onPostScore)));
}

void EndGameScoreController::PatchBrawlLevel(const std::string& levelId, OnPostScore onPostScore) {
    engine::Log::Message("Brawl level, not showing ranks but storing level for next screen", this);
    SendPatch<BrawlLevel>(
        levelId, Confirmed<BrawlLevel, &AnalyticsController::FinishBrawlLevelEvent>(std::move(onPostScore)));
}

// FinishEvent is a template argument, so each level type is tied to its own analytics event at
// compile time and the handling of an absent answer is written once.
template <class T, void (*FinishEvent)(const T&, Rarity, const GameWeekFields&)>
std::function<void(const std::optional<T>&)> EndGameScoreController::Confirmed(OnPostScore onPostScore) {
    return [this, onPostScore = std::move(onPostScore)](const std::optional<T>& answer) {
        if (!answer) {
            engine::Log::Warning(NULL_RESPONSE, this);
            onPostScore(false);
            return;
        }
        FinishEvent(*answer, ZarvoRarity::Current(), ZarvoGames::EventWeek());
        onPostScore(true);
    };
}

void EndGameScoreController::PatchTournamentLevel(const std::string& levelId, OnPostScore onPostScore) {
    SendPatch<TournamentLevel>(
        levelId, [this, onPostScore = std::move(onPostScore)](const std::optional<TournamentLevel>& answer) {
            if (!answer) {
                engine::Log::Warning(NULL_RESPONSE, this);
                onPostScore(false);
                return;
            }
            // An answer alone is not enough here: without scores, or without the player among
            // them, the caller hears false and no finish event is sent.
            const bool shown = ShowRanks(*answer);
            onPostScore(shown);
            if (shown) {
                AnalyticsController::FinishTournamentLevelEvent(*answer, ZarvoRarity::Current(),
                                                                ZarvoGames::EventWeek());
            }
        });
}

template <class T>
void EndGameScoreController::SendPatch(const std::string& levelId,
                                       std::function<void(const std::optional<T>&)> onAnswer) {
    // On the way from PostScore the delayed call has just checked that _post is still this post's
    // number, so it can be read again here.
    const std::uint64_t post = _post;
    auto deliver = [alive = engine::Ref<EndGameScoreController>(this), post,
                    onAnswer = std::move(onAnswer)](std::optional<T> answer) {
        // The results screen reads the brawl's answer even when the player has moved on to it.
        if constexpr (std::is_same_v<T, BrawlLevel>) {
            // An empty answer leaves the brawl level stored before it in place.
            if (answer) {
                ZarvoGames::SetCurrentBrawlLevel(answer);
            }
        }
        // onAnswer uses this object, so `alive` is tested first. The number turns away answers to
        // older posts, and the last test those that come while the screen is disabled.
        if (alive && alive->_post == post && alive->isActiveAndEnabled()) {
            onAnswer(answer);
        }
    };
    ZarvoGames::Instance().StartCoroutine(APIGames::PatchLevel<T>(levelId, Score(), std::move(deliver)));
}

bool EndGameScoreController::ShowRanks(const TournamentLevel& answer) {
    if (!answer.Scores) {
        engine::Log::Warning("No scores in the patchLevelResponse", this);
        return false;
    }
    const auto& scores = *answer.Scores;
    const std::string username = ZarvoUser::Username().value_or("");
    const auto mine = std::find_if(scores.begin(), scores.end(), [&](const TournamentLevel& entry) {
        return entry.User && entry.User->Username && *entry.User->Username == username;
    });
    if (mine == scores.end()) {
        engine::Log::Warning("Player not found in the scores list", this);
        return false;
    }
    const int i = static_cast<int>(mine - scores.begin());
    const int n = static_cast<int>(scores.size());
    if (newRecordController) {
        newRecordController->CheckRecord(Score(), mine->Score);
    }
    // Three consecutive entries around the player's, the player's in the middle unless it is first or last;
    // an entry's zero-based rank follows from the player's 1-based position.
    const int first = std::clamp(i - 1, 0, std::max(0, n - 3));
    // Ranks are counted from the player's own position, not from the start of the list. With
    // Position 57 and the player at index 4 of 10, first is 3 and entries 3, 4 and 5 get ranks 55,
    // 56 and 57. At index 9, first is held at 7 and the player takes the last row.
    const int playerRank = answer.Position.value_or(0) - 1;
    const Rarity rarity = ZarvoRarity::Current();
    const std::array<RankEntry*, 3> rows = Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] == nullptr) {
            continue;
        }
        const int entry = first + static_cast<int>(row);
        // With fewer than three scores the spare rows are hidden: for two, first is 0 and the
        // third row would read entry 2, past the end.
        rows[row]->gameObject().SetActive(entry < n);
        if (entry < n) {
            rows[row]->SetRankEntry(rarity, &scores[static_cast<std::size_t>(entry)], playerRank + entry - i,
                                    entry == i);
        }
    }
    return true;
}

void EndGameScoreController::HideRankRows() {
    for (RankEntry* row : Rows()) {
        if (row != nullptr) {
            row->gameObject().SetActive(false);
        }
    }
}

} // namespace bw
