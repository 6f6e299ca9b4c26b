/*
 * Turns what a login redirect brings back into a Web3AuthResponse, and names providers for storage
 * and for the login page. ResponseFromLink unwraps the link's fragment and hands the decoded JSON
 * to ResponseFromIdentity. Failures in either come back as a response with `error` set.
 */
#include "platform/sdk/web3auth_types.hpp"

#include "platform/sdk/form_encoding.hpp"

#include <algorithm>
#include <cctype>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <nlohmann/json.hpp>

namespace platform_sdk {

namespace {

Web3AuthResponse Failed(std::string text) {
    Web3AuthResponse response;
    response.error = std::move(text);
    return response;
}

std::string StringMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::string_view ProviderName(Provider provider) {
    switch (provider) {
    case Provider::GOOGLE:
        return "GOOGLE";
    case Provider::FACEBOOK:
        return "FACEBOOK";
    case Provider::APPLE:
        return "APPLE";
    case Provider::TWITTER:
        return "TWITTER";
    }
    // A Provider cast from a number outside the four enumerators matches no case and gets this
    // name.
    return "GOOGLE";
}

std::string ProviderQueryName(Provider provider) {
    std::string name(ProviderName(provider));
    // The lambda takes unsigned char because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

Web3AuthResponse ResponseFromLink(std::string_view link) {
    const std::size_t hash = link.find('#');
    const std::string_view fragment =
        hash == std::string_view::npos ? std::string_view() : link.substr(hash + 1);
    constexpr std::string_view RESULT = "result=";
    constexpr std::string_view ERROR = "error=";
    if (fragment.starts_with(ERROR)) {
        return Failed(PercentDecoded(fragment.substr(ERROR.size())));
    }
    if (!fragment.starts_with(RESULT)) {
        return Failed("the login link carries no result");
    }
    std::string json;
    // The `true` pumps the whole input through during construction, so `json` is complete on the
    // next line. Each Crypto++ filter owns the one attached to it, so the bare `new` needs no
    // delete.
    CryptoPP::StringSource(std::string(fragment.substr(RESULT.size())), true,
                           new CryptoPP::Base64URLDecoder(new CryptoPP::StringSink(json)));
    return ResponseFromIdentity(json);
}

Web3AuthResponse ResponseFromIdentity(std::string_view json) {
    // With exceptions off, malformed text yields a discarded value, which is_object() rejects
    // below. The contains() test must come before the indexing, since operator[] on a const object
    // is undefined for a missing key.
    const nlohmann::json identity = nlohmann::json::parse(json, nullptr, false);
    if (!identity.is_object() || !identity.contains("userInfo") || !identity["userInfo"].is_object()) {
        return Failed("the login link's result does not decode");
    }
    Web3AuthResponse response;
    response.privKey = StringMember(identity, "privateKey");
    response.sessionId = StringMember(identity, "sessionId");
    const nlohmann::json& info = identity["userInfo"];
    response.userInfo = {StringMember(info, "email"), StringMember(info, "name"),
                         StringMember(info, "idToken")};
    if (response.privKey.empty()) {
        return Failed("the login link's result has no key");
    }
    return response;
}

} // namespace platform_sdk
