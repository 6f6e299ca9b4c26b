#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

namespace bw {

// The two calls of the Immutable X off-chain registration. The first hands out a message and a payload
// hash for this wallet and Stark key; the second accepts the user only when the Ethereum signature of
// that message recovers to the wallet and the Stark signature of that hash verifies for the key.
class ImmutableXRoutes {
public:
    explicit ImmutableXRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string SignableRegistration(const ApiRequest& request);
    std::string RegisterUser(const ApiRequest& request);

    BackendContext& _context;
};

} // namespace bw
