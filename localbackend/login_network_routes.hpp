#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace bw {

// A stand-in for the social-login network, under its own prefix "/login-network/". An identity is
// chosen by email: the same email always gets the same private key, and the answer carries the user
// info with an id token that this backend's sign-up and sign-in accept for that key's app public key.
// Besides the JSON route, the network's page: a form the browser shows, whose button sends the player
// back to the game's deep link with the identity (or the refusal) in the link's fragment.
class LoginNetworkRoutes {
public:
    static constexpr int ID_TOKEN_LIFETIME_SEC = 3600;
    // How long the SDK may restore a login from its session id.
    static constexpr std::int64_t SESSION_LIFETIME_MS = 24LL * 3600 * 1000;
    // Only the game's own links: anything else would make this page an open redirect.
    static constexpr std::string_view REDIRECT_SCHEME = "zarvo://";

    explicit LoginNetworkRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string Login(const ApiRequest& request);
    // {"privateKey", "userInfo": {"email", "name", "idToken"}}; refuses a text that is no email with 400.
    nlohmann::json Identity(std::string email, const std::optional<std::string>& name) const;
    void StartPage(const httplib::Request& request, httplib::Response& response) const;
    void Authorize(const httplib::Request& request, httplib::Response& response) const;
    // The identity of a live session ({"sessionId"}), with a fresh id token; 401 for any other id.
    std::string Session(const ApiRequest& request) const;
    // Ends the session ({"sessionId"}); an unknown one is no error.
    std::string Logout(const ApiRequest& request) const;
    std::string OpenSession(const std::string& email, const std::string& name) const;

    BackendContext& _context;
};

} // namespace bw
