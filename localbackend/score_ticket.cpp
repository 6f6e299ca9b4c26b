/*
 * Turns an encrypted score text into a ScoreTicket: decrypt, parse, check the field types, then
 * copy. A failure at any of these checks gives no ticket.
 */
#include "localbackend/score_ticket.hpp"

#include "sdk/competition/crypto_helper.hpp"

#include <nlohmann/json.hpp>

namespace bw {

std::optional<ScoreTicket> ScoreTicket::Open(const std::string& encrypted, const std::string& keyBase64) {
    const auto plain = CryptoHelper::DecryptWithKey(encrypted, keyBase64);
    if (!plain) {
        return std::nullopt;
    }
    const auto json = nlohmann::json::parse(plain.text, nullptr, false);
    // A failed parse yields a discarded value, which is no object. contains() must come before
    // each [] because reading a missing key of a const json is undefined. A score of 12.0 is
    // refused as a float.
    if (!json.is_object() || !json.contains("id") || !json["id"].is_string() || !json.contains("score") ||
        !json["score"].is_number_integer() || !json.contains("zips") || !json["zips"].is_number_integer()) {
        return std::nullopt;
    }
    ScoreTicket ticket;
    ticket.id = json["id"].get<std::string>();
    if (json.contains("randomId") && json["randomId"].is_string()) {
        ticket.randomId = json["randomId"].get<std::string>();
    }
    ticket.score = json["score"].get<std::int64_t>();
    ticket.zips = json["zips"].get<std::int64_t>();
    return ticket;
}

} // namespace bw
