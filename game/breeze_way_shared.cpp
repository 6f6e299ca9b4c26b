#include "game/breeze_way_shared.hpp"

#include "toolbox/encrypted_prefs.hpp"

namespace bw {

int BreezeWayShared::CurrentLevelIndex() {
    return EncryptedPrefs::GetInt(CURRENT_LEVEL_INDEX_KEY, 0);
}

void BreezeWayShared::SetCurrentLevelIndex(int value) {
    EncryptedPrefs::SetInt(CURRENT_LEVEL_INDEX_KEY, value);
}

void BreezeWayShared::Reset() {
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
