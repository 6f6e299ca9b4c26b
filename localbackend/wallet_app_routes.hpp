#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace bw {

// A stand-in for the wallet app, under "/wallet/". Each wallet name has one key, made on first use and
// kept in the database. A game connects through a session whose id it made itself; the connection and
// every signature request wait until the player presses the approve button of the session's page.
// JSON for the game's wallet SDK:
//   POST /wallet/connect  {"session", "wallet", "dapp"} -> {}
//   POST /wallet/status   {"session"} -> {"address" (null until approved), "pending"}
//   POST /wallet/request  {"session", "method", "params"} -> {"request"}
//   POST /wallet/answer   {"request"} -> {"state": "pending" | "answered" | "rejected", "result"}
//   POST /wallet/settings {"wallet", "emptyFirstSignature"} -> {} (the app's own setting)
// The player's pages: GET /wallet/page?session=S, whose buttons post to /wallet/approve?session=S and
// /wallet/reject?session=S. A rejected connection answers its status with 403; a rejected request's
// state is "rejected".
class WalletAppRoutes {
public:
    static constexpr std::string_view PERSONAL_SIGN = "personal_sign";

    explicit WalletAppRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string Connect(const ApiRequest& request);
    std::string Status(const ApiRequest& request);
    std::string Request(const ApiRequest& request);
    std::string Answer(const ApiRequest& request);
    std::string Settings(const ApiRequest& request);
    void Page(const httplib::Request& request, httplib::Response& response);
    void Approve(const httplib::Request& request, httplib::Response& response);
    void Reject(const httplib::Request& request, httplib::Response& response);

    // The wallet's key, made when the name is new.
    std::string KeyOf(const std::string& wallet);
    std::string AddressOf(const std::string& wallet);
    // Answers the oldest waiting request of the session; a request the wallet cannot serve is rejected.
    void AnswerOldest(const std::string& session, const std::string& wallet);

    BackendContext& _context;
};

} // namespace bw
