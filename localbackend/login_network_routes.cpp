/*
 * Answers the "/login-network/" paths and turns an email into a repeatable identity: a private key
 * derived from a server secret, plus a signed id token for that key. The JSON login, the session
 * restore and the browser form all end in Identity(), so the same email gives the same key on each
 * path. The browser path runs from StartPage() through the posted form to Authorize(), which opens
 * a session and redirects to the game with the result in the link. Sessions live in the
 * login_sessions table and hold the email and name but no key, because the key can be derived
 * again.
 */
#include "localbackend/login_network_routes.hpp"

#include "localbackend/api_error.hpp"
#include "localbackend/login_page.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/sqlite_statement.hpp"
#include "sdk/l2/registration.hpp"

#include <algorithm>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

namespace bw {

namespace {

// Gives 64 lower-case hex digits, two for each of the 32 bytes of an HMAC-SHA256.
std::string HmacHex(const std::string& secret, const std::string& text) {
    CryptoPP::HMAC<CryptoPP::SHA256> hmac(reinterpret_cast<const CryptoPP::byte*>(secret.data()),
                                          secret.size());
    std::string hex;
    // The source pumps the whole text through at once and deletes the filters created with new;
    // hmac is passed by reference and stays a local.
    CryptoPP::StringSource(
        text, true,
        new CryptoPP::HashFilter(hmac, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), false)));
    return hex;
}

// The URL-safe alphabet has no "+" or "/", so the text can stand in a link's fragment without
// percent-encoding.
std::string Base64Url(const std::string& bytes) {
    std::string text;
    CryptoPP::StringSource(bytes, true,
                           new CryptoPP::Base64URLEncoder(new CryptoPP::StringSink(text), false));
    return text;
}

// The redirect of a page request; anything but the game's own scheme is refused.
std::string CheckedRedirect(const httplib::Request& request) {
    const std::string redirect = request.get_param_value("redirect");
    // A missing parameter reads as an empty string and is refused here too.
    if (!redirect.starts_with(LoginNetworkRoutes::REDIRECT_SCHEME)) {
        throw ApiError::BadRequest("\"redirect\" must be a zarvo:// link");
    }
    return redirect;
}

} // namespace

// The handlers capture this, so the object must live as long as the router may call them. Open()
// handlers return the JSON text of the answer, while Page() handlers fill in the HTTP response
// themselves.
void LoginNetworkRoutes::Register(BackendRouter& router) {
    router.Open(HttpMethod::Post, "/login-network/login", [this](const ApiRequest& r) { return Login(r); });
    router.Open(HttpMethod::Post, "/login-network/session",
                [this](const ApiRequest& r) { return Session(r); });
    router.Open(HttpMethod::Post, "/login-network/logout", [this](const ApiRequest& r) { return Logout(r); });
    router.Page(HttpMethod::Get, "/login-network/start",
                [this](const httplib::Request& q, httplib::Response& r) { StartPage(q, r); });
    router.Page(HttpMethod::Post, "/login-network/authorize",
                [this](const httplib::Request& q, httplib::Response& r) { Authorize(q, r); });
}

// Returns the identity without opening a session, so the answer has no "sessionId".
std::string LoginNetworkRoutes::Login(const ApiRequest& request) {
    const auto body = request.JsonBody();
    return Identity(RequiredString(body, "email"), OptionalString(body, "name")).dump();
}

// Normalises the email, then derives the key from it and signs a token naming that key's public
// key and address. Nothing is stored, so repeated calls differ in the token's times but not in the
// key.
nlohmann::json LoginNetworkRoutes::Identity(std::string email, const std::optional<std::string>& name) const {
    // Lower-casing comes before the key derivation; otherwise "Ann@" and "ann@" at the same domain
    // would get different keys. The lambda takes unsigned char because std::tolower is undefined
    // for negative values.
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (email.find('@') == std::string::npos || email.size() > 254) {
        throw ApiError::BadRequest("\"email\" must be an email address");
    }
    // Without a name the part before the "@" is shown, already in lower case: "Ann@..." becomes
    // "ann".
    const std::string shownName = name.value_or(email.substr(0, email.find('@')));

    // A derived key is a valid secp256k1 key with overwhelming odds; the counter covers the rest.
    for (int attempt = 0;; ++attempt) {
        // The first try signs the email followed by "#0", the next "#1". Changing this text or the
        // secret would give existing players other keys.
        const std::string privateKey =
            HmacHex(_context.secrets.loginNetworkSecret, email + "#" + std::to_string(attempt));
        try {
            const auto signer = L2Tools::Registration::CreateEthSigner(privateKey);
            // Read once, so that "exp" lies exactly 3600 seconds after "iat".
            const std::int64_t now = _context.options.clock.NowSec();
            const std::string idToken = _context.idTokens.Sign({{"sub", email},
                                                                {"email", email},
                                                                {"name", shownName},
                                                                {"appPubKey", signer.CompressedPublicKey()},
                                                                {"address", signer.Address()},
                                                                {"iat", now},
                                                                {"exp", now + ID_TOKEN_LIFETIME_SEC}});
            return nlohmann::json{
                {"privateKey", privateKey},
                {"userInfo", {{"email", email}, {"name", shownName}, {"idToken", idToken}}}};
        } catch (const std::invalid_argument&) {
            // Attempts run from 0 to 9, so the tenth rejected key ends the loop by passing the
            // exception on. Exceptions of other types leave at the first attempt.
            if (attempt > 8) {
                throw;
            }
        }
    }
}

// Stores the email and name as given, so callers pass the values Identity() has normalised. The
// session ends 24 hours after this call.
std::string LoginNetworkRoutes::OpenSession(const std::string& email, const std::string& name) const {
    const std::string id = RandomHex(32);
    _context.db.Transaction([&] {
        SqliteStatement& insert =
            _context.db.Prepare("INSERT INTO login_sessions(id, email, name, expires_at) VALUES(?, ?, ?, ?)");
        insert.Bind(1, id).Bind(2, email).Bind(3, name).Bind(4, _context.NowMs() + SESSION_LIFETIME_MS).Run();
    });
    return id;
}

// Restores a login by looking up the session's email and name and running Identity() on them
// again. The expiry is left as it was, so restoring does not prolong a session.
std::string LoginNetworkRoutes::Session(const ApiRequest& request) const {
    const std::string id = RequiredString(request.JsonBody(), "sessionId");
    const auto found = _context.db.Read([&]() -> std::optional<std::pair<std::string, std::string>> {
        SqliteStatement& find =
            _context.db.Prepare("SELECT email, name FROM login_sessions WHERE id = ? AND expires_at > ?");
        // The comparison is strict: a session is over in the very millisecond of its expires_at.
        // Expired and unknown ids then get the same 401.
        find.Bind(1, id).Bind(2, _context.NowMs());
        if (!find.Step()) {
            return std::nullopt;
        }
        return std::pair{find.Text(0), find.Text(1)};
    });
    if (!found) {
        throw ApiError::Unauthorized("no such login session");
    }
    nlohmann::json identity = Identity(found->first, found->second);
    identity["sessionId"] = id;
    return identity.dump();
}

std::string LoginNetworkRoutes::Logout(const ApiRequest& request) const {
    const std::string id = RequiredString(request.JsonBody(), "sessionId");
    _context.db.Transaction(
        [&] { _context.db.Prepare("DELETE FROM login_sessions WHERE id = ?").Bind(1, id).Run(); });
    return "{}";
}

// The redirect is checked before any HTML is made, so a refused one leaves as an ApiError. A
// missing provider or client_id is just empty text.
void LoginNetworkRoutes::StartPage(const httplib::Request& request, httplib::Response& response) const {
    const LoginPageFields fields{CheckedRedirect(request), request.get_param_value("provider"),
                                 request.get_param_value("client_id")};
    response.set_header("Cache-Control", "no-store");
    response.set_content(LoginPageHtml(fields), "text/html; charset=utf-8");
}

// Handles the posted form. The redirect is checked outside the try block, because a refusal of the
// link itself cannot be reported through that link; a refused email can, as "#error=".
void LoginNetworkRoutes::Authorize(const httplib::Request& request, httplib::Response& response) const {
    const std::string redirect = CheckedRedirect(request);
    const std::string name = request.get_param_value("name");
    std::string fragment;
    try {
        // The form posts an empty name when the player leaves the field blank. Turning it into
        // nullopt lets Identity() fall back to the email's first part.
        nlohmann::json identity = Identity(request.get_param_value("email"),
                                           name.empty() ? std::nullopt : std::optional<std::string>(name));
        // Takes email and name from the identity, not from the request, so the session holds the
        // normalised values.
        identity["sessionId"] = OpenSession(identity["userInfo"]["email"], identity["userInfo"]["name"]);
        fragment = "#result=" + Base64Url(identity.dump());
    } catch (const ApiError& refused) {
        fragment = "#error=" + httplib::detail::encode_query_param(refused.what());
    }
    // The redirect link can carry the private key, so the answer must not be kept in a cache.
    response.set_header("Cache-Control", "no-store");
    // Status 303 makes the browser follow with a GET instead of posting the form again.
    response.set_redirect(redirect + fragment, 303);
}

} // namespace bw
