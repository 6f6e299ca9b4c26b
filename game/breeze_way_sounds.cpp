/*
 * Listens to the runner's shared events while enabled and plays one configured sound for each. The
 * handlers all pass through Play, which stays silent when the audio manager or the sound name is
 * missing.
 */
#include "game/breeze_way_sounds.hpp"

#include "game/breeze_way_shared.hpp"

namespace bw {

namespace {
using CoinHandler = Delegate<void(const CoinEventData&)>;
} // namespace

void BreezeWaySounds::OnEnable() {
    BreezeWayShared::OnPlayerCollectedCube.Add(Action::Bind<&BreezeWaySounds::OnCubeCollected>(this));
    BreezeWayShared::OnPlayerLostCube.Add(Action::Bind<&BreezeWaySounds::OnCubeLost>(this));
    BreezeWayShared::OnPlayerDied.Add(Action::Bind<&BreezeWaySounds::OnRunEnded>(this));
    BreezeWayShared::OnCoinCollected.Add(CoinHandler::Bind<&BreezeWaySounds::OnZip>(this));
}

void BreezeWaySounds::OnDisable() {
    // The events are static and outlive this component, so a binding left behind would call into a
    // destroyed object.
    BreezeWayShared::OnPlayerCollectedCube.Remove(Action::Bind<&BreezeWaySounds::OnCubeCollected>(this));
    BreezeWayShared::OnPlayerLostCube.Remove(Action::Bind<&BreezeWaySounds::OnCubeLost>(this));
    BreezeWayShared::OnPlayerDied.Remove(Action::Bind<&BreezeWaySounds::OnRunEnded>(this));
    BreezeWayShared::OnCoinCollected.Remove(CoinHandler::Bind<&BreezeWaySounds::OnZip>(this));
}

void BreezeWaySounds::OnRunEnded() {
    // The death event also marks a finished run, so the rider's progress decides the sound;
    // without a rider set it is the fail.
    Play(playerStack && playerStack->HasReachedEnding() ? finishSound : failSound);
}

void BreezeWaySounds::Play(const std::string& sound) const {
    if (audioManager && !sound.empty()) {
        audioManager->Play(sound);
    }
}

} // namespace bw
