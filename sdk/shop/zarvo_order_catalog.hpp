#pragma once

#include "sdk/model/enums.hpp"
#include "sdk/model/order_records.hpp"
#include "sdk/shop/zarvo_order.hpp"

#include <map>
#include <string>

namespace bw {

// What the shop sells: the body each order is created with, and its price as the shop shows it.
class ZarvoOrderCatalog {
public:
    struct OrderDetail {
        int price = 0;
        Currency currency = Currency::Hard;
        std::string title;
    };

    static constexpr Provider PROVIDER = Provider::Google;
    static constexpr int PRICE_LIMITED_LIFE = 15000;
    static constexpr int PRICE_EPIC_LIFE = 30000;

    // Built at first use, with the configured game name of that moment.
    static const std::map<ZarvoOrder, CreateOrderDto>& OrdersDto();
    static const std::map<ZarvoOrder, OrderDetail>& OrderDetails();
};

} // namespace bw
