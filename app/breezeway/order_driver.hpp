#pragma once

#include "app/breezeway/order_options.hpp"
#include "platform/headless/ui_driver.hpp"

#include <vector>

namespace bw {

class ZarvoOrderButton;

// Orders shop items as a player does: opens the tab that sells the item, scrolls its list to the item's tile,
// taps it and steps the game until the order is confirmed or has failed (a gem pack through the store's
// stand-in, which buys or cancels by itself headless), then goes home.
class OrderDriver {
public:
    // Long enough for an order's three requests and the user's refresh on a loaded machine.
    static constexpr double ORDER_TIMEOUT_SEC = 60.0;
    static constexpr const char* SHOP_TAB = "UI/Tab Bar/Shop Tab";
    static constexpr const char* PRIZES_TAB = "UI/Tab Bar/Prizes Tab";
    static constexpr const char* PLAY_TAB = "UI/Tab Bar/Play Tab";

    OrderDriver(engine::TestWorld& world, OrderOptions options);
    ~OrderDriver();
    OrderDriver(const OrderDriver&) = delete;
    OrderDriver& operator=(const OrderDriver&) = delete;

    // Every order in turn, each with its outcome; false (after an error line) when a screen would not let the
    // player place one or an order never got its answer.
    bool Apply();
    const std::vector<OrderOutcome>& Outcomes() const { return _outcomes; }

private:
    bool Place(ZarvoOrder order);
    bool OpenTabOf(const ZarvoOrderButton& tile);
    bool ScrollTo(const ZarvoOrderButton& tile);
    bool GoHome();
    bool PressWhenReady(std::string_view path);

    engine::UiDriver _ui;
    OrderOptions _options;
    std::vector<OrderOutcome> _outcomes;
};

} // namespace bw
