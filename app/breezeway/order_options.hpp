#pragma once

#include "sdk/shop/zarvo_order.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The orders a headless run places in the shop before it plays, in this order.
struct OrderOptions {
    std::vector<ZarvoOrder> buy;
    // The store's stand-in cancels every purchase, as a player who changed their mind.
    bool storeCancels = false;

    bool Any() const { return !buy.empty() || storeCancels; }
};

// How one order went, as the shop told the player.
struct OrderOutcome {
    ZarvoOrder order = ZarvoOrder::GemsPackOne;
    bool created = false;
    bool confirmed = false;
    // The order's status name ("Filled", "Pending", ...) as the backend last answered it; none without an
    // answer.
    std::optional<std::string> status;
    // The text of the popup that told the outcome (the feedback note, or a prize's confirmation).
    std::string feedback;

    nlohmann::ordered_json ToJson() const;
};

// The catalogue key of this member name ("LifeLimited"); none for an unknown name.
std::optional<ZarvoOrder> OrderNamed(std::string_view name);

} // namespace bw
