/*
 * Shows the solo button according to the rarity and the live game week, judged on enabling and at
 * each rarity change.
 */
#include "ui/competition/compete_play_solo_button_enabler.hpp"

#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void CompetePlaySoloButtonEnabler::OnEnable() {
    ZarvoRarity::OnRarityChanged.Add(
        ActionOf<Rarity>::Bind<&CompetePlaySoloButtonEnabler::OnRarityChanged>(this));
    // Called by hand so the button is right at once, without waiting for a change.
    OnRarityChanged(ZarvoRarity::Current());
}

void CompetePlaySoloButtonEnabler::OnDisable() {
    ZarvoRarity::OnRarityChanged.Remove(
        ActionOf<Rarity>::Bind<&CompetePlaySoloButtonEnabler::OnRarityChanged>(this));
}

void CompetePlaySoloButtonEnabler::OnRarityChanged(Rarity rarity) {
    if (playSoloButton) {
        playSoloButton->SetActive(!ZarvoGames::IsGameWeekLive() && rarity == Rarity::Common);
    }
}

} // namespace bw
