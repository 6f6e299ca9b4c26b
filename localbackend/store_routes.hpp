#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

#include <string>

namespace bw {

// A stand-in for the app stores' side of in-app purchases, under "/store/" (no key: the store's SDK
// sends none). A store account is the player's login on the phone's store.
//   GET  /store/products                    -> {"products": [{"id", "title", "price"}]}
//   POST /store/purchase {"account", "product"} -> {"product", "transactionId", "receipt"}
//   POST /store/restore  {"account"}        -> {"purchases": [{"product", "transactionId", "receipt"}]},
//                                              oldest first
// Each purchase gets a fresh transaction id and a receipt signed with the backend's store key.
class StoreRoutes {
public:
    explicit StoreRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string Products() const;
    std::string Purchase(const ApiRequest& request);
    std::string Restore(const ApiRequest& request);

    BackendContext& _context;
};

} // namespace bw
