#pragma once

#include "flow/static_event.hpp"

namespace bw {

// The three moments of a level, as events the gameplay subscribes to without knowing screens or backend.
class ZarvoGameManager {
public:
    static inline StaticEvent<> OnLevelStart;
    static inline StaticEvent<> OnLevelEnd;
    static inline StaticEvent<int> OnLevelEndWithScore;
    static inline StaticEvent<> OnReturnToHome;

    // Called by the gameplay when a run ends: OnLevelEnd, then OnLevelEndWithScore.
    static void EndLevel(int score);
    static void StartLevel();
    static void ReturnToHome();
};

} // namespace bw
