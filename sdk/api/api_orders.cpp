#include "sdk/api/api_orders.hpp"

#include "sdk/api/api_url.hpp"
#include "sdk/model/enums.hpp"
#include "sdk/model/json.hpp"

namespace bw {

engine::Routine APIOrders::CreateOrder(CreateOrderDto order, WebRequest::Callback<Order> callback) {
    return WebRequest::Post<Order>(ApiUrl("orders"), ToJson(order, JsonStyle::Compact), std::move(callback),
                                   true);
}

engine::Routine APIOrders::ConfirmOrder(std::string orderId, Provider provider,
                                        std::optional<std::string> transactionId,
                                        WebRequest::Callback<Order> callback) {
    return ConfirmOrder(std::move(orderId), provider, std::move(transactionId), std::nullopt,
                        std::move(callback));
}

engine::Routine APIOrders::ConfirmOrder(std::string orderId, Provider provider,
                                        std::optional<std::string> transactionId,
                                        std::optional<std::string> receipt,
                                        WebRequest::Callback<Order> callback) {
    ConfirmOrderDto body;
    body.Provider = provider;
    if (transactionId) {
        body.TransactionId = String(*transactionId);
    }
    if (receipt) {
        body.Receipt = String(*receipt);
    }
    return WebRequest::Patch<Order>(ApiUrl("orders/" + PathSegment(orderId) + "/confirm"),
                                    ToJson(body, JsonStyle::Compact), std::move(callback), true);
}

} // namespace bw
