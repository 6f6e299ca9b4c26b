/*
 * Switches between scene objects as the rarity changes. Start applies the current rarity, and
 * later changes arrive through the event subscribed to in OnEnable.
 */
#include "game/mode_object_enabler.hpp"

#include "sdk/competition/zarvo_rarity_manager.hpp"
#include "sdk/model/mode_value.hpp"

namespace bw {

void ModeObjectEnabler::OnEnable() {
    ZarvoRarityManager::OnRarityChanged.Add(
        Delegate<void(Rarity)>::Bind<&ModeObjectEnabler::ChangeMode>(this));
}

void ModeObjectEnabler::OnDisable() {
    ZarvoRarityManager::OnRarityChanged.Remove(
        Delegate<void(Rarity)>::Bind<&ModeObjectEnabler::ChangeMode>(this));
}

void ModeObjectEnabler::Start() {
    ChangeMode(ZarvoRarityManager::CurrentRarity());
}

void ModeObjectEnabler::ChangeMode(Rarity mode) {
    if (CurrentObject) {
        CurrentObject->SetActive(false);
    }
    // When nothing is chosen for the mode, `CurrentObject` stays, so the object hidden above is
    // shown again and announced once more.
    if (const auto* chosen = ForMode(mode, practiceObject, commonObject, limitedObject, epicObject)) {
        CurrentObject = *chosen;
    }
    if (CurrentObject) {
        CurrentObject->SetActive(true);
    }
    onChangeValue.Invoke(CurrentObject.get());
}

} // namespace bw
