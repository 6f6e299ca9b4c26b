/*
 * Maps the runner's shared events to haptic strengths while enabled: soft for a cube gained,
 * medium for one lost, failure for the end of the run and light for a coin.
 */
#include "game/breeze_way_vibrations.hpp"

#include "game/breeze_way_shared.hpp"
#include "services/vibration_manager.hpp"

namespace bw {

namespace {
// Shared by OnEnable and OnDisable, so that the handler removed equals the one added. They hold no
// component pointer, unlike the coin binding.
const Action SoftHandler = Action::Function(&VibrationManager::HapticSoft, "HapticSoft");
const Action MediumHandler = Action::Function(&VibrationManager::HapticMedium, "HapticMedium");
const Action FailureHandler = Action::Function(&VibrationManager::HapticFailure, "HapticFailure");
using CoinHandler = Delegate<void(const CoinEventData&)>;
} // namespace

void BreezeWayVibrations::OnEnable() {
    BreezeWayShared::OnPlayerCollectedCube.Add(SoftHandler);
    BreezeWayShared::OnPlayerLostCube.Add(MediumHandler);
    BreezeWayShared::OnPlayerDied.Add(FailureHandler);
    // The coin event passes data that HapticLight does not take, so a member function stands
    // between them and drops it.
    BreezeWayShared::OnCoinCollected.Add(CoinHandler::Bind<&BreezeWayVibrations::OnCurrency>(this));
}

void BreezeWayVibrations::OnDisable() {
    BreezeWayShared::OnPlayerCollectedCube.Remove(SoftHandler);
    BreezeWayShared::OnPlayerLostCube.Remove(MediumHandler);
    BreezeWayShared::OnPlayerDied.Remove(FailureHandler);
    BreezeWayShared::OnCoinCollected.Remove(CoinHandler::Bind<&BreezeWayVibrations::OnCurrency>(this));
}

void BreezeWayVibrations::OnCurrency(const CoinEventData&) {
    VibrationManager::HapticLight();
}

} // namespace bw
