/*
 * Reads the mode straight from ZarvoRarity and relays changes handed to it, storing nothing
 * itself.
 */
#include "sdk/competition/zarvo_rarity_manager.hpp"

#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

Rarity ZarvoRarityManager::CurrentRarity() {
    return ZarvoRarity::Current();
}

void ZarvoRarityManager::OnRarityChange(Rarity value) {
    OnRarityChanged.Raise(value);
}

} // namespace bw
