#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

namespace bw {

// Shop orders: created pending, then confirmed, which debits the price and credits the item in one
// transaction. Store purchases are confirmed with the store's transaction id, each usable once.
class OrderRoutes {
public:
    static constexpr std::int64_t ORDER_LIFETIME_MS = 3600 * 1000;

    explicit OrderRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string CreateOrder(const ApiRequest& request);
    std::string ConfirmOrder(const ApiRequest& request);

    BackendContext& _context;
};

} // namespace bw
