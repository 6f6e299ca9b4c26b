#pragma once

#include "sdk/model/competition_records.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/singleton_component.hpp"

#include <optional>
#include <string>

namespace bw {

// The client's view of the competition catalogue and of the level being played: the type and id of the
// level opened last, kept until the next opening.
class ZarvoGames : public SingletonComponent<ZarvoGames> {
public:
    static constexpr float PREGAME_DELAY_SEC = 0.1f;
    // What one World Cup play costs in zips; a Common play is free.
    static constexpr int LIMITED_PRICE = 2000;
    static constexpr int EPIC_PRICE = 5000;

    static LevelType CurrentLevelType() { return s_currentLevelType; }
    // The id the backend gave the level opened last; none when that opening created no level.
    static const std::optional<std::string>& CurrentLevelId() { return s_currentLevelId; }

    // The brawl level whose results the player looks at: the one started last, or opened from a notification.
    static const std::optional<BrawlLevel>& CurrentBrawlLevel() { return s_currentBrawlLevel; }
    static void SetCurrentBrawlLevel(std::optional<BrawlLevel> level) {
        s_currentBrawlLevel = std::move(level);
    }

    // Opens a level on this device alone, without creating it on the backend: its score will not be
    // posted. The application enters Pregame 0.1 s of real time later.
    static void StartOfflineLevel(LevelType levelType);

    // Whether the current mode and the cached user's zips allow one World Cup play. Practice never does.
    static bool CanPlayTournament();

private:
    static void HandleStartLevelResponse(std::optional<std::string> levelId);

    static inline LevelType s_currentLevelType = LevelType::Solo;
    static inline std::optional<std::string> s_currentLevelId;
    static inline std::optional<BrawlLevel> s_currentBrawlLevel;
};

} // namespace bw
