/*
 * Keeps the life-cost label in step with the mode through a subscription that runs from Start to
 * OnDestroy, not from enable to disable.
 */
#include "ui/competition/ui_use_life_alert_text.hpp"

#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void UIUseLifeAlertText::OnEnable() {
    OnChangeRarity(ZarvoRarity::Current());
}

void UIUseLifeAlertText::Start() {
    ZarvoRarity::OnRarityChanged.Add(ActionOf<Rarity>::Bind<&UIUseLifeAlertText::OnChangeRarity>(this));
    // An object destroyed before its first frame never subscribed, so OnDestroy checks this flag
    // before removing the handler.
    _subscribed = true;
}

void UIUseLifeAlertText::OnDestroy() {
    if (_subscribed) {
        ZarvoRarity::OnRarityChanged.Remove(
            ActionOf<Rarity>::Bind<&UIUseLifeAlertText::OnChangeRarity>(this));
    }
}

void UIUseLifeAlertText::OnChangeRarity(Rarity r) {
    engine::Text* label = Label();
    if (label == nullptr) {
        return;
    }
    if (r == Rarity::Epic) {
        label->text = "<size=40><sprite=3></size> Use 1";
    } else if (r == Rarity::Limited) {
        label->text = "<size=40><sprite=2></size> Use 1";
    }
}

engine::Text* UIUseLifeAlertText::Label() {
    // Looked up on first use and kept; while no Text is found, each call looks again.
    if (_text == nullptr) {
        _text = GetComponent<engine::Text>();
    }
    return _text;
}

} // namespace bw
