/*
 * Drives the World Cup button in two parts. Setup turns the week's state, the mode and the
 * player's balance into a label, a sprite and a clickable flag. OnClick starts a reachability
 * probe and a coroutine that waits for its result, then either starts the tournament level or
 * shows the lost-connection popup.
 */
#include "ui/competition/ui_world_cup_main_button.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/time/waits.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "ui/competition/button_pop.hpp"
#include "ui/popup_singleton.hpp"

namespace bw {

namespace {
// A balance equal to the price is enough; with no user the answer is no.
bool HasZips(int price) {
    const User* user = ZarvoUser::GetUser();
    return user != nullptr && user->Zips >= price;
}
} // namespace

void UIWorldCupMainButton::Awake() {
    _button = GetComponent<engine::Button>();
    _image = GetComponent<engine::Image>();
    // Subscribed from Awake to OnDestroy, so the button is also kept up to date while disabled.
    ZarvoRarity::OnRarityChanged.Add(ActionOf<Rarity>::Bind<&UIWorldCupMainButton::Setup>(this));
    ZarvoGames::OnGameWeekChanged.Add(
        ActionOf<const GameWeek*>::Bind<&UIWorldCupMainButton::OnGameWeekChanged>(this));
    if (_button != nullptr) {
        _button->onClick.AddListener([this] { OnClick(); }, this);
    }
}

void UIWorldCupMainButton::OnDestroy() {
    ZarvoRarity::OnRarityChanged.Remove(ActionOf<Rarity>::Bind<&UIWorldCupMainButton::Setup>(this));
    ZarvoGames::OnGameWeekChanged.Remove(
        ActionOf<const GameWeek*>::Bind<&UIWorldCupMainButton::OnGameWeekChanged>(this));
}

void UIWorldCupMainButton::OnEnable() {
    Setup(ZarvoRarity::Current());
}

void UIWorldCupMainButton::OnGameWeekChanged(const GameWeek* /*gameWeek*/) {
    Setup(ZarvoRarity::Current());
}

void UIWorldCupMainButton::Setup(Rarity rarity) {
    ButtonPop::In(transform(), POP_DELAY_SEC);
    // A closed week comes before the mode: the button is gray and unclickable whatever the rarity.
    if (!ZarvoGames::IsGameWeekLive()) {
        Show(CLOSED_TEXT, lightGraySprite, false);
        return;
    }
    switch (rarity) {
    case Rarity::Common:
        Show(COMMON_TEXT, yellowSprite, true);
        return;
    case Rarity::Limited:
        // The balance changes only the sprite, and the button stays clickable either way. The
        // price in the label is fixed text apart from LIMITED_PRICE, so a new price means changing
        // both; the same holds for Epic.
        Show(LIMITED_TEXT, HasZips(ZarvoGames::LIMITED_PRICE) ? yellowSprite : lightGraySprite, true);
        return;
    case Rarity::Epic:
        Show(EPIC_TEXT, HasZips(ZarvoGames::EPIC_PRICE) ? yellowSprite : lightGraySprite, true);
        return;
    case Rarity::Practice:
        break;
    }
    engine::Log::Warning("Practice mode is not supported in the World Cup", this);
    // The empty text keeps the previous label, so only the sprite and the clickable flag change.
    Show({}, lightGraySprite, true);
}

// An empty text leaves the label as it is.
void UIWorldCupMainButton::Show(std::string_view text, const engine::SpritePtr& sprite, bool clickable) {
    if (buttonText && !text.empty()) {
        buttonText->text = std::string(text);
    }
    if (_image != nullptr) {
        _image->sprite = sprite;
    }
    if (_button != nullptr) {
        _button->interactable = clickable;
    }
}

// Unclickable while the backend's host is probed (at most the probe's time-out), so a second tap cannot
// start a second level.
void UIWorldCupMainButton::OnClick() {
    if (_button != nullptr) {
        _button->interactable = false;
    }
    // The probe must be started before the coroutine, which polls it from its first step.
    _probe.Start(ZarvoProperties::ApiUrl());
    // Any earlier check is stopped first, since it would read the same probe and could act on the
    // new result.
    StopCoroutine(_check);
    _check = StartCoroutine(PlayOnceReachable());
}

engine::Routine UIWorldCupMainButton::PlayOnceReachable() {
    // Each poll advances the wait without blocking the frame; the final result is read from the
    // probe afterwards.
    co_await engine::WaitWhile{
        [this] { return _probe.Poll() == engine::ReachabilityProbe::Result::Probing; }};
    if (_probe.result() != engine::ReachabilityProbe::Result::Reachable) {
        // Only the failure path restores clicking here; after a success it is the next Setup in a
        // live week that does so.
        if (_button != nullptr) {
            _button->interactable = true;
        }
        PopupSingleton::Show(Popup::LostConnection);
        co_return;
    }
    ButtonPop::Out(transform());
    if (ZarvoGames::CanPlayTournament()) {
        ZarvoGames::StartTournamentLevel();
    }
}

} // namespace bw
