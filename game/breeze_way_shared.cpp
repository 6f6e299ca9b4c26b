/*
 * Mirrors the stored solo level index into the competition service on each read and write, and
 * resets the runner's static state.
 */
#include "game/breeze_way_shared.hpp"

#include "sdk/competition/zarvo_games.hpp"
#include "toolbox/encrypted_prefs.hpp"

namespace bw {

// The competition service keeps a copy for the level events.
int BreezeWayShared::CurrentLevelIndex() {
    ZarvoGames::soloLevelIndex = EncryptedPrefs::GetInt(CURRENT_LEVEL_INDEX_KEY, 0);
    return ZarvoGames::soloLevelIndex;
}

void BreezeWayShared::SetCurrentLevelIndex(int value) {
    EncryptedPrefs::SetInt(CURRENT_LEVEL_INDEX_KEY, value);
    ZarvoGames::soloLevelIndex = value;
}

void BreezeWayShared::Reset() {
    // Components still enabled lose their subscriptions here and hear these events again only
    // after subscribing anew.
    OnPlayerDied.Clear();
    OnPlayerCollectedCube.Clear();
    OnPlayerLostCube.Clear();
    OnCoinCollected.Clear();
    levelCurveMath = nullptr;
    NbCubes = 0;
    DistanceDone = 0.0f;
    IsTouching = false;
    TouchingPos = {};
}

} // namespace bw
