#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

namespace bw {

// A stand-in for the social-login network, under its own prefix "/login-network/". An identity is
// chosen by email: the same email always gets the same private key, and the answer carries the user
// info with an id token that this backend's sign-up and sign-in accept for that key's app public key.
class LoginNetworkRoutes {
public:
    static constexpr int ID_TOKEN_LIFETIME_SEC = 3600;

    explicit LoginNetworkRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string Login(const ApiRequest& request);

    BackendContext& _context;
};

} // namespace bw
