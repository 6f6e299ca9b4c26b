/*
 * Creates a purchase order and confirms it, both with the stored token. The order body comes from
 * a lookup held by the API context, while the confirmation is built here from the provider and
 * whichever of transaction id and receipt the caller has.
 */
#include "sdk/api/api_orders.hpp"

#include "platform/engine/base/log.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_url.hpp"
#include "sdk/model/enums.hpp"
#include "sdk/model/json.hpp"

namespace bw {

engine::Routine APIOrders::CreateOrder(OrderType order, WebRequest::Callback<Order> callback) {
    const ApiContext& context = ApiContext::Current();
    const std::optional<CreateOrderDto> dto = context.orderDto ? context.orderDto(order) : std::nullopt;
    // An unset lookup and a lookup without an entry both end here, and the callback is dropped
    // uncalled, so a caller must not rely on it alone to learn that the routine ended.
    if (!dto) {
        engine::Log::Error("[CreateOrder] no IAP found for " + std::string(MemberName(order)));
        co_return;
    }
    co_await WebRequest::Post<Order>(ApiUrl("orders"), ToJson(*dto, JsonStyle::Compact), std::move(callback),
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
    // An absent value is not written, so its field stays as ConfirmOrderDto initialises it.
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
