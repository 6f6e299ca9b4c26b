/*
 * Builds and checks tokens of three Base64url parts joined by dots: header, claims and a MAC over
 * the first two. Sign and Verify share HEADER and Mac, so both sides compute the MAC over the same
 * text. Verify parses the claims only after the MAC matches.
 */
#include "localbackend/signed_token.hpp"

#include "localbackend/hmac_sha256.hpp"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

namespace bw {

namespace {

std::string Base64Url(const std::string& bytes) {
    std::string text;
    CryptoPP::StringSource(bytes, true,
                           new CryptoPP::Base64URLEncoder(new CryptoPP::StringSink(text), false));
    return text;
}

std::optional<std::string> FromBase64Url(const std::string& text) {
    // The Crypto++ decoder skips characters outside its alphabet, so without this check altered
    // text could decode to the same bytes. Padding with '=' is refused too.
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            return std::nullopt;
        }
    }
    std::string bytes;
    CryptoPP::StringSource(text, true, new CryptoPP::Base64URLDecoder(new CryptoPP::StringSink(bytes)));
    return bytes;
}

const std::string HEADER = Base64Url(R"({"alg":"HS256","typ":"JWT"})");

} // namespace

SignedToken::SignedToken(std::string secret) : _secret(std::move(secret)) {}

std::string SignedToken::Mac(const std::string& signingInput) const {
    return HmacSha256(_secret, signingInput);
}

std::string SignedToken::Sign(const nlohmann::json& claims) const {
    // Adds no "exp" itself: claims without an integer one give a token that Verify refuses.
    const std::string signingInput = HEADER + "." + Base64Url(claims.dump());
    return signingInput + "." + Base64Url(Mac(signingInput));
}

std::optional<nlohmann::json> SignedToken::Verify(const std::string& token, std::int64_t nowSec) const {
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    // Refuses fewer than two dots. With more than two, the extra dot lands in the payload, where
    // FromBase64Url rejects it.
    if (firstDot == std::string::npos || firstDot == lastDot) {
        return std::nullopt;
    }
    const std::string signingInput = token.substr(0, lastDot);
    if (token.substr(0, firstDot) != HEADER) {
        return std::nullopt;
    }
    const auto mac = FromBase64Url(token.substr(lastDot + 1));
    if (!mac || !SameBytes(*mac, Mac(signingInput))) {
        return std::nullopt;
    }
    const auto payload = FromBase64Url(signingInput.substr(firstDot + 1));
    if (!payload) {
        return std::nullopt;
    }
    auto claims = nlohmann::json::parse(*payload, nullptr, false);
    // The expiry second itself is too late: "exp" 100 passes at 99 and fails at 100.
    if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number_integer() ||
        claims["exp"].get<std::int64_t>() <= nowSec) {
        return std::nullopt;
    }
    return claims;
}

} // namespace bw
