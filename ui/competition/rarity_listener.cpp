/*
 * Ties a component's subscription to its enabled time and pushes the current mode once from Start,
 * leaving derived classes only the hooks and OnRarityChanged to fill in.
 */
#include "ui/competition/rarity_listener.hpp"

#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void RarityListener::OnEnable() {
    ZarvoRarity::OnRarityChanged.Add(ActionOf<Rarity>::Bind<&RarityListener::OnRarityChanged>(this));
    OnEnableListener();
}

void RarityListener::OnDisable() {
    // Binds the same method and object as OnEnable, so this removes exactly that handler.
    ZarvoRarity::OnRarityChanged.Remove(ActionOf<Rarity>::Bind<&RarityListener::OnRarityChanged>(this));
    OnDisableListener();
}

void RarityListener::Start() {
    OnRarityChanged(ZarvoRarity::Current());
    OnStart();
}

} // namespace bw
