/*
 * Places the requested orders through the game's own UI and records what came of each. Apply runs
 * them one after another and then returns to the play state; Place opens the tile's tab, scrolls
 * to the tile, subscribes to its order events, presses it and waits for an end. Each attempt
 * appends its OrderOutcome before anything can fail, so the list also holds orders that were
 * skipped or got no answer. The store's cancel switch is static state that the constructor sets
 * and the destructor resets.
 */
#include "app/breezeway/order_driver.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/sdk/store.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "ui/shop/order_feedback_popup.hpp"
#include "ui/shop/zarvo_order_button.hpp"

namespace bw {

namespace {

constexpr float SCROLL_STEP_PX = 160.0f;
constexpr int MAX_SCROLLS = 20;

// The scene's tile of this catalogue item, shown or not.
ZarvoOrderButton* TileOf(ZarvoOrder order) {
    for (ZarvoOrderButton* tile : engine::FindObjectsOfType<ZarvoOrderButton>(true)) {
        if (tile->zarvoOrder == order) {
            return tile;
        }
    }
    return nullptr;
}

// The scroll view the tile lies in.
const engine::GameObject* ListOf(const ZarvoOrderButton& tile) {
    // The walk starts at the parent and stops at the nearest enclosing ScrollRect; without one the
    // result is null, which ScrollTo takes as nothing to scroll.
    for (const engine::Transform* at = tile.transform().parent(); at != nullptr; at = at->parent()) {
        if (at->gameObject().GetComponent<engine::ScrollRect>() != nullptr) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

// The text the player read about the order: a confirmed prize's thank-you, else the feedback note.
std::string FeedbackOf(const ZarvoOrderButton& tile, bool confirmed) {
    if (confirmed && tile.showConfirmationPopup && tile.orderConfirmationPopup &&
        tile.orderConfirmationPopup->text) {
        return tile.orderConfirmationPopup->text->text;
    }
    const OrderFeedbackPopup& feedback = OrderFeedbackPopup::Instance();
    return feedback.text ? feedback.text->text : std::string();
}

} // namespace

OrderDriver::OrderDriver(engine::TestWorld& world, OrderOptions options)
    : _ui(world), _options(std::move(options)) {
    platform_sdk::Store::SetCancelsPurchases(_options.storeCancels);
}

OrderDriver::~OrderDriver() {
    // The switch is static and would outlast this driver; it goes back to false, not to whatever
    // it was before.
    platform_sdk::Store::SetCancelsPurchases(false);
}

bool OrderDriver::Apply() {
    if (_options.buy.empty()) {
        return true;
    }
    for (const ZarvoOrder order : _options.buy) {
        if (!Place(order)) {
            return false;
        }
    }
    return GoHome();
}

bool OrderDriver::Place(ZarvoOrder order) {
    // The listeners below write through this reference, so nothing may be appended to _outcomes
    // until Place returns.
    OrderOutcome& outcome = _outcomes.emplace_back();
    outcome.order = order;
    const std::string name(MemberName(order));
    if (!ZarvoAuth::IsLogged()) {
        engine::Log::Warning("Ordering needs a signed-in player: " + name + " not ordered");
        // A signed-out player skips the order instead of failing the run: true lets Apply go on,
        // and the outcome keeps its defaults, with no status.
        return true;
    }
    ZarvoOrderButton* tile = TileOf(order);
    if (tile == nullptr) {
        engine::Log::Error("The shop has no tile for " + name);
        return false;
    }
    if (!OpenTabOf(*tile) || !ScrollTo(*tile) || !_ui.WaitReachable(tile->gameObject())) {
        return false;
    }
    bool over = false;
    tile->OnOrderCreated.AddListener(
        [&outcome](const Order& created) {
            outcome.created = true;
            outcome.status = std::string(MemberName(created.Status));
        },
        this);
    tile->OnOrderConfirmed.AddListener(
        [&outcome, &over](const Order& confirmed) {
            outcome.confirmed = true;
            outcome.status = std::string(MemberName(confirmed.Status));
            over = true;
        },
        this);
    // A failure leaves confirmed false and keeps the status noted at creation, if there was one.
    tile->OnOrderFailed.AddListener([&over] { over = true; }, this);
    // A confirmed order refreshes the user: the balances of the result are the new ones.
    bool refreshed = false;
    // Only an update that follows the confirmation counts: with update, confirmation, update, the
    // first leaves refreshed false and the last sets it.
    const ActionOf<const User*> onUserUpdated(
        [&outcome, &refreshed](const User*) { refreshed = outcome.confirmed; });
    ZarvoUser::OnUserUpdated.Add(onUserUpdated);
    // The listeners are in place before the press, so an event raised during it is not missed. A
    // failed order ends the wait at once, while a confirmed one also waits for the refresh.
    const bool answered = _ui.Press(tile->gameObject()) &&
                          _ui.WaitForAnswer([&] { return over && (!outcome.confirmed || refreshed); },
                                            "the order of " + name, ORDER_TIMEOUT_SEC);
    // The handlers hold references to locals of this call, so all of them are removed before the
    // first return that follows the press.
    ZarvoUser::OnUserUpdated.Remove(onUserUpdated);
    tile->OnOrderCreated.RemoveListeners(this);
    tile->OnOrderConfirmed.RemoveListeners(this);
    tile->OnOrderFailed.RemoveListeners(this);
    if (!answered) {
        return false;
    }
    outcome.feedback = FeedbackOf(*tile, outcome.confirmed);
    engine::Log::Message("Ordered " + name + ": " + (outcome.confirmed ? "confirmed" : "failed") + " (\"" +
                         outcome.feedback + "\")");
    // A prize's thank-you lies over the shop until the player closes it.
    if (outcome.confirmed && tile->showConfirmationPopup && tile->orderConfirmationPopup &&
        tile->orderConfirmationPopup->closeButton) {
        const engine::GameObject& close = tile->orderConfirmationPopup->closeButton->gameObject();
        if (!_ui.WaitReachable(close) || !_ui.Press(close)) {
            return false;
        }
    }
    // The shop is the player's again once its blocker has gone.
    return _ui.WaitReachable(tile->gameObject());
}

bool OrderDriver::OpenTabOf(const ZarvoOrderButton& tile) {
    const std::string path = engine::UiDriver::PathOf(tile.gameObject());
    // The tile's place in the scene decides its tab: a path under UI/Prizes/ means prizes, any
    // other the shop.
    const bool prize = path.starts_with("UI/Prizes/");
    GameStateSO* state = prize ? GameState::ZarvoPrizes() : GameState::ZarvoShop();
    if (GameState::CurrentState() == state) {
        return true;
    }
    return PressWhenReady(prize ? PRIZES_TAB : SHOP_TAB) &&
           _ui.WaitUntil([state] { return GameState::CurrentState() == state; },
                         prize ? "the prizes tab" : "the shop tab");
}

bool OrderDriver::ScrollTo(const ZarvoOrderButton& tile) {
    const engine::GameObject* list = ListOf(tile);
    if (list == nullptr) {
        return true;
    }
    const std::string listPath = engine::UiDriver::PathOf(*list);
    // The tab comes in and lays its list out over a few frames; the list opens at its top.
    if (!_ui.WaitReachable(listPath, false)) {
        return false;
    }
    // Scrolls only until the tile can be reached, by at most 20 steps of 160, or 3200 in all.
    // Running out of steps still returns true; Place's WaitReachable then decides.
    for (int scroll = 0; scroll < MAX_SCROLLS && !engine::UiDriver::CanReach(tile.gameObject(), false);
         ++scroll) {
        if (!_ui.Scroll(listPath, {0.0f, SCROLL_STEP_PX})) {
            return false;
        }
    }
    return true;
}

bool OrderDriver::GoHome() {
    return GameState::CurrentState() == GameState::ZarvoPlay() ||
           (PressWhenReady(PLAY_TAB) &&
            _ui.WaitUntil([] { return GameState::CurrentState() == GameState::ZarvoPlay(); },
                          "the home state"));
}

bool OrderDriver::PressWhenReady(std::string_view path) {
    return _ui.WaitReachable(path) && _ui.Press(path);
}

} // namespace bw
