/*
 * Repaints the card from two inputs, the rarity mode and whether a game week is live. Both events
 * are heard only while enabled and both end in Setup, which sets colour and sprite together.
 */
#include "ui/competition/ui_world_cup_background_image.hpp"

#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void UIWorldCupBackgroundImage::Awake() {
    _image = GetComponent<engine::Image>();
}

void UIWorldCupBackgroundImage::OnEnable() {
    ZarvoRarity::OnRarityChanged.Add(ActionOf<Rarity>::Bind<&UIWorldCupBackgroundImage::Setup>(this));
    ZarvoGames::OnGameWeekChanged.Add(
        ActionOf<const GameWeek*>::Bind<&UIWorldCupBackgroundImage::OnGameWeekChanged>(this));
    // Picks up mode or week changes missed while disabled.
    Setup(ZarvoRarity::Current());
}

void UIWorldCupBackgroundImage::OnDisable() {
    ZarvoRarity::OnRarityChanged.Remove(ActionOf<Rarity>::Bind<&UIWorldCupBackgroundImage::Setup>(this));
    ZarvoGames::OnGameWeekChanged.Remove(
        ActionOf<const GameWeek*>::Bind<&UIWorldCupBackgroundImage::OnGameWeekChanged>(this));
}

// The week passed in is not used, because Setup asks ZarvoGames itself whether one is live.
void UIWorldCupBackgroundImage::OnGameWeekChanged(const GameWeek* /*gameWeek*/) {
    Setup(ZarvoRarity::Current());
}

void UIWorldCupBackgroundImage::Setup(Rarity rarity) {
    if (_image == nullptr) {
        return;
    }
    _image->color = ZarvoGames::IsGameWeekLive() ? enabledColor : disabledColor;
    switch (rarity) {
    case Rarity::Limited:
        _image->sprite = limitedSprite;
        break;
    case Rarity::Epic:
        _image->sprite = epicSprite;
        break;
    // Practice has no picture of its own and shares Common's.
    case Rarity::Practice:
    case Rarity::Common:
        _image->sprite = commonSprite;
        break;
    }
}

} // namespace bw
