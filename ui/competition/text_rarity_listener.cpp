#include "ui/competition/text_rarity_listener.hpp"

namespace bw {

void TextRarityListener::Awake() {
    _text = GetComponent<engine::Text>();
}

void TextRarityListener::OnRarityChanged(Rarity rarity) {
    if (_text == nullptr) {
        return;
    }
    _text->text = ForRarity(rarity, practiceStr, commonStr, limitedStr, epicStr);
}

} // namespace bw
