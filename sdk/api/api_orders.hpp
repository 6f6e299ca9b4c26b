#pragma once

#include "sdk/api/web_request.hpp"
#include "sdk/model/order_records.hpp"

namespace bw {

class APIOrders {
public:
    // Sends the order catalogue's entry for `order`; without one it logs an error and calls nothing.
    static engine::Routine CreateOrder(OrderType order, WebRequest::Callback<Order> callback);
    static engine::Routine ConfirmOrder(std::string orderId, Provider provider,
                                        std::optional<std::string> transactionId,
                                        WebRequest::Callback<Order> callback);
    // A store order's confirmation also carries the store's receipt, which the backend checks.
    static engine::Routine ConfirmOrder(std::string orderId, Provider provider,
                                        std::optional<std::string> transactionId,
                                        std::optional<std::string> receipt,
                                        WebRequest::Callback<Order> callback);
};

} // namespace bw
