#include "localbackend/login_network_routes.hpp"

#include "localbackend/api_error.hpp"
#include "sdk/l2/registration.hpp"

#include <algorithm>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

namespace bw {

namespace {

std::string HmacHex(const std::string& secret, const std::string& text) {
    CryptoPP::HMAC<CryptoPP::SHA256> hmac(reinterpret_cast<const CryptoPP::byte*>(secret.data()),
                                          secret.size());
    std::string hex;
    CryptoPP::StringSource(
        text, true,
        new CryptoPP::HashFilter(hmac, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), false)));
    return hex;
}

} // namespace

void LoginNetworkRoutes::Register(BackendRouter& router) {
    router.Open(HttpMethod::Post, "/login-network/login", [this](const ApiRequest& r) { return Login(r); });
}

std::string LoginNetworkRoutes::Login(const ApiRequest& request) {
    const auto body = request.JsonBody();
    std::string email = RequiredString(body, "email");
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (email.find('@') == std::string::npos || email.size() > 254) {
        throw ApiError::BadRequest("\"email\" must be an email address");
    }
    const std::string name = OptionalString(body, "name").value_or(email.substr(0, email.find('@')));

    // A derived key is a valid secp256k1 key with overwhelming odds; the counter covers the rest.
    for (int attempt = 0;; ++attempt) {
        const std::string privateKey =
            HmacHex(_context.secrets.loginNetworkSecret, email + "#" + std::to_string(attempt));
        try {
            const auto signer = L2Tools::Registration::CreateEthSigner(privateKey);
            const std::int64_t now = _context.options.clock.NowSec();
            const std::string idToken = _context.idTokens.Sign({{"sub", email},
                                                                {"email", email},
                                                                {"name", name},
                                                                {"appPubKey", signer.CompressedPublicKey()},
                                                                {"address", signer.Address()},
                                                                {"iat", now},
                                                                {"exp", now + ID_TOKEN_LIFETIME_SEC}});
            return nlohmann::json{{"privateKey", privateKey},
                                  {"userInfo", {{"email", email}, {"name", name}, {"idToken", idToken}}}}
                .dump();
        } catch (const std::invalid_argument&) {
            if (attempt > 8) {
                throw;
            }
        }
    }
}

} // namespace bw
