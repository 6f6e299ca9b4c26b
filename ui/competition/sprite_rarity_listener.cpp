/*
 * Puts the sprite chosen by ForRarity on the image found in Awake.
 */
#include "ui/competition/sprite_rarity_listener.hpp"

#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void SpriteRarityListener::Awake() {
    _image = GetComponent<engine::Image>();
}

void SpriteRarityListener::OnEnableListener() {
    // The base applies the mode only once, in Start, so a change missed while disabled is picked
    // up here.
    OnRarityChanged(ZarvoRarity::Current());
}

void SpriteRarityListener::OnRarityChanged(Rarity rarity) {
    if (_image == nullptr) {
        return;
    }
    _image->sprite = ForRarity(rarity, practiceSprite, commonSprite, limitedSprite, epicSprite);
}

} // namespace bw
