#pragma once

#include "flow/static_event.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/singleton_component.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// The client's view of the competition catalogue and of the level being played. It loads the game, the
// live game week and the brawl types once when it wakes, follows the rarity mode's tournament, and opens
// every level on the backend before the run, keeping the type and id of the level opened last until the
// next opening.
class ZarvoGames : public SingletonComponent<ZarvoGames> {
public:
    static constexpr float PREGAME_DELAY_SEC = 0.1f;
    // What one World Cup play costs in zips; a Common play is free.
    static constexpr int LIMITED_PRICE = 2000;
    static constexpr int EPIC_PRICE = 5000;

    // Receives the level the backend created, or null when none was.
    using LevelCallback = std::function<void(const LevelBase*)>;

    static inline std::optional<Game> game;
    // None when no game week is live.
    static inline std::optional<GameWeek> gameWeek;
    // None until loaded; Zip bets before Gem bets, each from the smallest bet up.
    static inline std::optional<std::vector<BrawlType>> brawlTypes;
    // The current game week's tournament for the current mode and this game.
    static inline std::optional<std::string> tournamentId;
    // The runner's stored solo level index as last read or written.
    static inline int soloLevelIndex = 0;
    // The game week and solo index as the level events carry them, read now.
    static GameWeekFields EventWeek() { return {gameWeek ? &*gameWeek : nullptr, soloLevelIndex}; }

    static inline StaticEvent<const Game&> OnGameChanged;
    static inline StaticEvent<const GameWeek*> OnGameWeekChanged; // null when none
    static inline StaticEvent<const std::vector<BrawlType>&> OnBrawlTypesChanged;
    static inline StaticEvent<> OnBrawlRewardClaimed;

    static LevelType CurrentLevelType() { return s_currentLevelType; }
    // The id the backend gave the level opened last; none when that opening created no level.
    static const std::optional<std::string>& CurrentLevelId() { return s_currentLevelId; }

    // The brawl level whose results the player looks at: the one started last, or opened from a notification.
    static const std::optional<BrawlLevel>& CurrentBrawlLevel() { return s_currentBrawlLevel; }
    static void SetCurrentBrawlLevel(std::optional<BrawlLevel> level) {
        s_currentBrawlLevel = std::move(level);
    }

    // Whether now lies within the game week, both ends included; the week's own Live flag is not trusted.
    static bool IsGameWeekLive();
    static bool IsGameWeekLiveAt(DateTime now);
    // The tournament of the game week for `rarity`; none without a week or a match.
    static void SetTournamentId(Rarity rarity);

    // Each opens a level on the backend and enters Pregame 0.1 s of real time after the answer. A solo or
    // tournament run goes ahead without a level (its score is then not posted); a brawl without one stays
    // in the lobby.
    static void StartSoloLevel();
    static void StartTournamentLevel(LevelCallback callback = {});
    static void StartBrawlLevel(std::optional<std::string> brawlTypeId, LevelCallback callback = {});
    // Opens a level on this device alone, without creating it on the backend: its score will not be
    // posted. The application enters Pregame 0.1 s of real time later.
    static void StartOfflineLevel(LevelType levelType);

    // Claims the reward of the current brawl level's brawl; the cached user is then fetched again.
    static void ClaimBrawlReward();

    // Whether the current mode and the cached user's zips allow one World Cup play. Practice never does.
    static bool CanPlayTournament();

    // Back to a fresh process's state, handlers included: for tests and a game started again in one process.
    static void Reset();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void FetchGames();
    void FetchGameWeeks();
    void FetchBrawlTypes();
    void StartLevelInternal(LevelType levelType, LevelCallback callback,
                            std::optional<std::string> brawlTypeId);
    static void HandleStartLevelResponse(const LevelBase* response, const LevelCallback& callback);

    static inline LevelType s_currentLevelType = LevelType::Solo;
    static inline std::optional<std::string> s_currentLevelId;
    static inline std::optional<BrawlLevel> s_currentBrawlLevel;

    std::vector<Game> _games;
    std::vector<GameWeek> _gameWeeks;
    std::vector<BrawlType> _brawlTypes;
    // A duplicate is destroyed before it subscribes and must not remove the subscription of the live one.
    bool _subscribed = false;
};

} // namespace bw
