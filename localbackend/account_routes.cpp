/*
 * Serves the account endpoints of the local backend: existence check, sign-up, two ways of signing
 * in, and reading, patching and deleting an account. Register ties each path to a handler, which
 * parses the request, works on UserStore inside a database read or transaction and returns JSON
 * text. Identity is proven at sign-up and sign-in by an id token or by a signature of the welcome
 * message, and sign-in answers with an access token. The protected handlers work from the
 * request's user id instead. Bad input, failed proof and conflicts leave a handler as a thrown
 * ApiError.
 */
#include "localbackend/account_routes.hpp"

#include "localbackend/random_text.hpp"
#include "localbackend/user_store.hpp"
#include "localbackend/wire_json.hpp"
#include "localbackend/wire_records.hpp"
#include "sdk/l2/eth_signer.hpp"

#include <algorithm>
#include <regex>

namespace bw {

namespace {

// 86,400,000 ms; the LL factor makes the whole product 64-bit.
constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;

std::string Lower(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An unset field becomes an empty string, which the pattern checks below then reject like any
// other bad value.
std::string Value(const String& text) {
    return text ? std::string(*text) : std::string();
}

std::string CheckedAddress(const String& address) {
    static const std::regex pattern("0x[0-9a-fA-F]{40}");
    const std::string value = Value(address);
    // regex_match must cover the whole string, so extra characters before or after the address
    // fail. The caller's letter case is kept, which is why comparisons go through Lower.
    if (!std::regex_match(value, pattern)) {
        throw ApiError::BadRequest("\"address\" must be 0x and 40 hexadecimal digits");
    }
    return value;
}

// Names go into paths unencoded ("users/{name}"), so they keep to the register form's rule.
std::string CheckedUsername(const String& username) {
    static const std::regex pattern(AccountRoutes::USERNAME_REGEX);
    const std::string value = Value(username);
    if (!std::regex_match(value, pattern)) {
        throw ApiError::BadRequest("\"username\" must have 3 to 15 letters, digits, underscores or hyphens, "
                                   "with at least one letter");
    }
    return value;
}

// The address whose key made the personal-message signature of the welcome message.
bool SignedByAddress(const std::string& signature, const std::string& address) {
    // An exception during recovery counts as a mismatch, so callers answer Unauthorized for a
    // malformed signature too. Both sides are lowercased because hex addresses may carry
    // mixed-case checksums.
    try {
        return Lower(L2Tools::EthSigner::RecoverPersonalMessageSigner(AccountRoutes::WELCOME_MESSAGE,
                                                                      signature)) == Lower(address);
    } catch (const std::exception&) {
        return false;
    }
}

// Loads the row by the request's user id and compares its name with the one in the path, ignoring
// case. Callers run it inside their transaction, so the check and the change see the same account.
UserRow RequireSelf(UserStore& users, const ApiRequest& request) {
    UserRow user = users.Require(request.UserId());
    if (Lower(request.Capture(1)) != Lower(user.username)) {
        throw ApiError::Forbidden("an account can only change itself");
    }
    return user;
}

} // namespace

void AccountRoutes::Register(BackendRouter& router) {
    // Wraps a member function in a lambda that holds this, so this object must outlive the
    // router's use of the handlers.
    const auto bind = [this](std::string (AccountRoutes::*handler)(const ApiRequest&)) {
        return [this, handler](const ApiRequest& request) { return (this->*handler)(request); };
    };
    router.Public(HttpMethod::Post, "/api/users/exist", bind(&AccountRoutes::UserExist));
    router.Public(HttpMethod::Post, "/api/auth/signup", bind(&AccountRoutes::SignUp));
    router.Public(HttpMethod::Post, "/api/auth/signin-social-login", bind(&AccountRoutes::SignInSocial));
    router.Public(HttpMethod::Post, "/api/auth/signin-wallet", bind(&AccountRoutes::SignInWallet));
    router.Protected(HttpMethod::Get, "/api/auth/me", bind(&AccountRoutes::Me));
    // The bracketed group is the name that RequireSelf reads as Capture(1).
    router.Protected(HttpMethod::Patch, "/api/users/([^/]+)", bind(&AccountRoutes::PatchUser));
    router.Protected(HttpMethod::Delete, "/api/users/([^/]+)", bind(&AccountRoutes::DeleteUser));
}

// Times are in seconds, unlike the millisecond claim times in PatchUser: with a lifetime of 3600,
// a token issued at 1000 expires at 4600.
std::string AccountRoutes::IssueAccessToken(const std::string& userId) const {
    const std::int64_t now = _context.options.clock.NowSec();
    return _context.accessTokens.Sign({{"sub", userId},
                                       {"iat", now},
                                       {"exp", now + _context.options.accessTokenLifetimeSec},
                                       {"jti", RandomHex(8)}});
}

nlohmann::json AccountRoutes::CheckIdToken(const std::string& idToken, const std::string& appPubKey) const {
    auto claims = _context.idTokens.Verify(idToken, _context.options.clock.NowSec());
    // The claims are not const here, so indexing a missing key yields null and fails is_string
    // instead of being an error.
    if (!claims || !(*claims)["appPubKey"].is_string() || !(*claims)["address"].is_string()) {
        throw ApiError::Unauthorized("invalid or expired id token");
    }
    // Ties the token to the app key the caller sent, so a token issued for one key does not pass
    // with another.
    if (Lower((*claims)["appPubKey"].get<std::string>()) != Lower(appPubKey)) {
        throw ApiError::Unauthorized("the id token was issued for another app key");
    }
    return *claims;
}

std::string AccountRoutes::UserExist(const ApiRequest& request) {
    const auto body = ReadBody<UserExistRequest>(request);
    const std::string username = Value(body.username);
    const std::string address = Value(body.address);
    if (username.empty() && address.empty()) {
        throw ApiError::BadRequest("\"username\" or \"address\" is required");
    }
    UserExistResponse answer;
    answer.exist = _context.db.Read([&] {
        UserStore users(_context.db);
        // Either match is enough. An empty field is skipped, so it is not looked up as a name or
        // address.
        return (!username.empty() && users.FindByUsername(username)) ||
               (!address.empty() && users.FindByAddress(address));
    });
    return WireJson(answer);
}

std::string AccountRoutes::SignUp(const ApiRequest& request) {
    const auto body = ReadBody<SignUpRequest>(request);
    UserRow user;
    user.id = RandomHex(12);
    user.username = CheckedUsername(body.username);
    user.address = CheckedAddress(body.address);
    user.email = body.email ? std::optional<std::string>(std::string(*body.email)) : std::nullopt;
    user.gems = START_GEMS;
    user.zips = START_ZIPS;
    // Proof takes one of two forms: a non-empty id token, or else a signature by the address. The
    // app key is stored only on the token path, and SignInSocial later compares against it.
    if (body.idToken && !body.idToken->empty()) {
        user.appPubKey = Value(body.appPubKey);
        const auto claims = CheckIdToken(std::string(*body.idToken), *user.appPubKey);
        // Without this, a valid token could be used to register an address that belongs to someone
        // else.
        if (Lower(claims["address"].get<std::string>()) != Lower(user.address)) {
            throw ApiError::Unauthorized("the id token belongs to another address");
        }
        if (!user.email && claims["email"].is_string()) {
            user.email = claims["email"].get<std::string>();
        }
    } else if (!SignedByAddress(Value(body.signature), user.address)) {
        throw ApiError::Unauthorized("the signature was not made by this address");
    }

    // Lookups and insert share one transaction; apart, another sign-up could take the name or
    // address between them.
    _context.db.Transaction([&] {
        UserStore users(_context.db);
        if (users.FindByUsername(user.username)) {
            throw ApiError::Conflict("this username is already taken");
        }
        if (users.FindByAddress(user.address)) {
            throw ApiError::Conflict("an account exists for this address");
        }
        users.Insert(user, _context.NowMs());
    });
    SignUpResponse answer;
    answer.email = wire::Text(user.email);
    answer.username = wire::Text(user.username);
    return WireJson(answer);
}

std::string AccountRoutes::SignInSocial(const ApiRequest& request) {
    const auto body = ReadBody<SignInRequest>(request);
    const std::string appPubKey = Value(body.appPubKey);
    // The bearer value here is the id token, not an access token, which is why the route is
    // registered as public. The app key comes from the body.
    const auto claims = CheckIdToken(BearerToken(request.Http()), appPubKey);
    const auto user = _context.db.Read(
        [&] { return UserStore(_context.db).FindByAddress(claims["address"].get<std::string>()); });
    // A missing account and a different stored app key give the same answer.
    if (!user || Lower(user->appPubKey.value_or("")) != Lower(appPubKey)) {
        throw ApiError::Unauthorized("no account for this login");
    }
    SignInResponse answer;
    answer.accessToken = wire::Text(IssueAccessToken(user->id));
    return WireJson(answer);
}

std::string AccountRoutes::SignInWallet(const ApiRequest& request) {
    const auto body = ReadBody<SignInRequest>(request);
    const std::string address = CheckedAddress(body.address);
    // The signature is checked before the database is read, so a failed proof costs no lookup.
    if (!SignedByAddress(Value(body.signature), address)) {
        throw ApiError::Unauthorized("the signature was not made by this address");
    }
    const auto user = _context.db.Read([&] { return UserStore(_context.db).FindByAddress(address); });
    if (!user) {
        throw ApiError::Unauthorized("no account for this address");
    }
    SignInResponse answer;
    answer.accessToken = wire::Text(IssueAccessToken(user->id));
    return WireJson(answer);
}

std::string AccountRoutes::Me(const ApiRequest& request) {
    return WireJson(
        wire::OwnUser(_context.db.Read([&] { return UserStore(_context.db).Require(request.UserId()); })));
}

std::string AccountRoutes::PatchUser(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const auto analyticsId = OptionalString(body, "byteBrewId");
    const bool claimZips = FlagSet(body, "claimZips");
    const bool claimWorldCup = FlagSet(body, "claimFirstWorldCupReward");
    // One reading of the clock serves both the test and the new claim time.
    const std::int64_t now = _context.NowMs();
    const auto user = _context.db.Transaction([&] {
        UserStore users(_context.db);
        const UserRow self = RequireSelf(users, request);
        if (analyticsId) {
            users.SetAnalyticsId(self.id, *analyticsId);
        }
        if (claimZips) {
            // A claim at time T sets the next one to T + 86,400,000, and a request at exactly that
            // moment passes. A conflict throws, so the World Cup claim in the same request is not
            // reached.
            if (self.nextZipsClaimMs > now) {
                throw ApiError::Conflict("the daily zips were already claimed");
            }
            users.AddZips(self.id, DAILY_ZIPS);
            users.SetNextZipsClaim(self.id, now + DAY_MS);
        }
        if (claimWorldCup) {
            // Zero stands for not yet claimed; the time written below is what blocks a second
            // claim.
            if (self.claimedWorldCupAtMs != 0) {
                throw ApiError::Conflict("the first World Cup reward was already claimed");
            }
            users.AddGems(self.id, FIRST_WORLD_CUP_GEMS);
            users.SetClaimedWorldCupAt(self.id, now);
        }
        // self was read before the updates, so the row is loaded again to answer with the new
        // balances.
        return users.Require(self.id);
    });
    return WireJson(wire::OwnUser(user));
}

std::string AccountRoutes::DeleteUser(const ApiRequest& request) {
    _context.db.Transaction([&] {
        UserStore users(_context.db);
        users.Delete(RequireSelf(users, request).id);
    });
    // The bare word is itself valid JSON, so no record is needed.
    return "true";
}

} // namespace bw
