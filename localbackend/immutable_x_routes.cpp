/*
 * Answers the two steps of an Immutable X off-chain registration from the local database. The
 * first step stores a random message and payload hash for a wallet and Stark key pair; the second
 * looks that row up, checks both signatures against it, records the user and deletes the row. The
 * steps therefore have to come in this order and with the same pair of keys. Both reduce the keys
 * to lower case first, so that one wallet written in different cases is found again.
 */
#include "localbackend/immutable_x_routes.hpp"

#include "localbackend/api_error.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/sqlite_database.hpp"
#include "sdk/l2/registration.hpp"

#include <algorithm>
#include <regex>

namespace bw {

namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// regex_match has to match the whole string, so extra characters before or after the 40 digits are
// refused. The lower-case result is what the tables store and what the recovered signer address is
// compared with.
std::string EtherKey(const nlohmann::json& body) {
    static const std::regex pattern("0x[0-9a-fA-F]{40}");
    const std::string key = RequiredString(body, "ether_key");
    if (!std::regex_match(key, pattern)) {
        throw ApiError::BadRequest("\"ether_key\" must be 0x and 40 hexadecimal digits");
    }
    return Lower(key);
}

std::string StarkKey(const nlohmann::json& body) {
    static const std::regex pattern("0x[0-9a-fA-F]{1,64}");
    const std::string key = RequiredString(body, "stark_key");
    if (!std::regex_match(key, pattern)) {
        throw ApiError::BadRequest("\"stark_key\" must be 0x and up to 64 hexadecimal digits");
    }
    return Lower(key);
}

// Either key being taken is enough: a wallet cannot gain a second Stark key, nor a Stark key a
// second wallet.
bool Registered(SqliteDatabase& db, const std::string& etherKey, const std::string& starkKey) {
    auto& row = db.Prepare("SELECT 1 FROM imx_users WHERE ether_key = ?1 OR stark_key = ?2");
    row.Bind(1, etherKey).Bind(2, starkKey);
    return row.Step();
}

} // namespace

void ImmutableXRoutes::Register(BackendRouter& router) {
    router.Open(HttpMethod::Post, "/v1/signable-registration-offchain",
                [this](const ApiRequest& r) { return SignableRegistration(r); });
    router.Open(HttpMethod::Post, "/v1/users", [this](const ApiRequest& r) { return RegisterUser(r); });
}

std::string ImmutableXRoutes::SignableRegistration(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const std::string etherKey = EtherKey(body);
    const std::string starkKey = StarkKey(body);
    // The random tail makes each message different, so a signature given for an earlier message
    // does not recover to the wallet here.
    const std::string message =
        "Only sign this request if you\u2019ve initiated an action with Immutable X.\n\nFor internal use:\n" +
        RandomHex(32);
    // 63 significant digits: below the Stark order once the signer appends its 0.
    const std::string payloadHash = "1" + RandomHex(31);
    _context.db.Transaction([&] {
        if (Registered(_context.db, etherKey, starkKey)) {
            throw ApiError::Conflict("this wallet or Stark key is already registered");
        }
        // OR REPLACE removes rows that clash with the new one under the table's unique keys, so
        // asking again does not fail on them.
        _context.db
            .Prepare("INSERT OR REPLACE INTO imx_signables(ether_key, stark_key, payload_hash, message) "
                     "VALUES(?1, ?2, ?3, ?4)")
            .Bind(1, etherKey)
            .Bind(2, starkKey)
            .Bind(3, payloadHash)
            .Bind(4, message)
            .Run();
    });
    return nlohmann::json{{"payload_hash", payloadHash}, {"signable_message", message}}.dump();
}

std::string ImmutableXRoutes::RegisterUser(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const std::string etherKey = EtherKey(body);
    const std::string starkKey = StarkKey(body);
    const std::string ethSignature = RequiredString(body, "eth_signature");
    const std::string starkSignature = RequiredString(body, "stark_signature");
    // Random text in the form of a transaction hash; no transaction is sent here.
    const std::string txHash = "0x" + RandomHex(32);
    _context.db.Transaction([&] {
        // Checked again, as the wallet or key may have been registered since the signable was
        // handed out.
        if (Registered(_context.db, etherKey, starkKey)) {
            throw ApiError::Conflict("this wallet or Stark key is already registered");
        }
        auto& signable = _context.db.Prepare(
            "SELECT payload_hash, message FROM imx_signables WHERE ether_key = ?1 AND stark_key = ?2");
        signable.Bind(1, etherKey).Bind(2, starkKey);
        if (!signable.Step()) {
            throw ApiError::BadRequest("ask for the signable registration of this wallet and key first");
        }
        const std::string payloadHash = signable.Text(0);
        const std::string message = signable.Text(1);
        bool valid = false;
        // A malformed signature can make the helpers throw. That is turned into the same
        // bad-request answer as a signature that does not match.
        try {
            valid =
                Lower(L2Tools::Registration::RecoverEthSignerAddress(message, ethSignature)) == etherKey &&
                L2Tools::Registration::VerifyStarkSignature(payloadHash, starkSignature, starkKey);
        } catch (const std::exception&) {
            valid = false;
        }
        if (!valid) {
            throw ApiError::BadRequest("the signatures do not match this wallet and Stark key");
        }
        _context.db.Prepare("INSERT INTO imx_users(ether_key, stark_key, tx_hash) VALUES(?1, ?2, ?3)")
            .Bind(1, etherKey)
            .Bind(2, starkKey)
            .Bind(3, txHash)
            .Run();
        // The wallet's signables are used up, including those it asked for with other Stark keys.
        _context.db.Prepare("DELETE FROM imx_signables WHERE ether_key = ?1").Bind(1, etherKey).Run();
    });
    return nlohmann::json{{"tx_hash", txHash}}.dump();
}

} // namespace bw
