/*
 * Turns each call into a raise of static events, whose handlers finish before the call returns.
 */
#include "flow/zarvo_game_manager.hpp"

namespace bw {

void ZarvoGameManager::EndLevel(int score) {
    OnLevelEnd.Raise();
    OnLevelEndWithScore.Raise(score);
}

void ZarvoGameManager::StartLevel() {
    OnLevelStart.Raise();
}

void ZarvoGameManager::ReturnToHome() {
    OnReturnToHome.Raise();
}

} // namespace bw
