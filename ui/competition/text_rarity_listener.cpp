/*
 * Writes the text chosen by ForRarity to the label found in Awake.
 */
#include "ui/competition/text_rarity_listener.hpp"

#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void TextRarityListener::Awake() {
    _text = GetComponent<engine::Text>();
}

void TextRarityListener::OnEnableListener() {
    // Needed on every enable, as changes are not heard while disabled and Start runs once.
    OnRarityChanged(ZarvoRarity::Current());
}

void TextRarityListener::OnRarityChanged(Rarity rarity) {
    if (_text == nullptr) {
        return;
    }
    _text->text = ForRarity(rarity, practiceStr, commonStr, limitedStr, epicStr);
}

} // namespace bw
