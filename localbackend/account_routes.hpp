#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

namespace bw {

// Sign-up, sign-in and the signed-in user's own record and actions.
class AccountRoutes {
public:
    static constexpr const char* WELCOME_MESSAGE =
        "Welcome to Zarvo. Sign this message to confirm your wallet ownership and login.";
    // The register form's rule: 3 to 15 letters, digits, underscores and hyphens, at least one letter.
    static constexpr const char* USERNAME_REGEX = "^(?=.*[a-zA-Z])[a-zA-Z0-9_-]{3,15}$";
    static constexpr int START_GEMS = 100;
    static constexpr int START_ZIPS = 5000;
    static constexpr int DAILY_ZIPS = 500;
    static constexpr int FIRST_WORLD_CUP_GEMS = 50;

    explicit AccountRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string UserExist(const ApiRequest& request);
    std::string SignUp(const ApiRequest& request);
    std::string SignInSocial(const ApiRequest& request);
    std::string SignInWallet(const ApiRequest& request);
    std::string Me(const ApiRequest& request);
    std::string PatchUser(const ApiRequest& request);
    std::string DeleteUser(const ApiRequest& request);

    std::string IssueAccessToken(const std::string& userId) const;
    // The claims of a login-network id token; 401 unless it is valid and names this app key.
    nlohmann::json CheckIdToken(const std::string& idToken, const std::string& appPubKey) const;

    BackendContext& _context;
};

} // namespace bw
