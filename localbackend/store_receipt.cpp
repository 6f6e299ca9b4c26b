/*
 * Builds and checks signed purchase receipts made of JSON nested in strings. Make() signs the
 * purchase's dumped text, wraps text and signature into a payload string and puts that into the
 * outer object; Verify() unwraps the layers in the same order and parses the purchase only once
 * its signature matches. The MAC covers the exact text, so Verify() hashes the string it received
 * and never a fresh dump.
 */
#include "localbackend/store_receipt.hpp"

#include "localbackend/hmac_sha256.hpp"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

namespace bw {

namespace {

std::string Base64(const std::string& bytes) {
    std::string text;
    // The final false turns off the encoder's line breaks.
    CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

std::string StringMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::string StoreReceipt::Make(const nlohmann::json& purchase) const {
    const std::string data = purchase.dump();
    const std::string payload =
        nlohmann::json{{"json", data}, {"signature", Base64(HmacSha256(_storeKey, data))}}.dump();
    return nlohmann::json{
        {"Store", STORE_NAME}, {"TransactionID", purchase.at("orderId")}, {"Payload", payload}}
        .dump();
}

std::optional<nlohmann::json> StoreReceipt::Verify(const std::string& receipt) const {
    // With exceptions off, bad JSON yields a discarded value, which fails is_object().
    const auto outer = nlohmann::json::parse(receipt, nullptr, false);
    if (!outer.is_object()) {
        return std::nullopt;
    }
    const auto payload = nlohmann::json::parse(StringMember(outer, "Payload"), nullptr, false);
    if (!payload.is_object()) {
        return std::nullopt;
    }
    const std::string data = StringMember(payload, "json");
    // Base64 of the MAC, compared as text: a valid signature has exactly one spelling.
    if (!SameBytes(StringMember(payload, "signature"), Base64(HmacSha256(_storeKey, data)))) {
        return std::nullopt;
    }
    auto purchase = nlohmann::json::parse(data, nullptr, false);
    // The outer TransactionID is not covered by the signature, so it must equal the signed
    // orderId.
    if (!purchase.is_object() || StringMember(purchase, "orderId").empty() ||
        StringMember(purchase, "orderId") != StringMember(outer, "TransactionID")) {
        return std::nullopt;
    }
    return purchase;
}

} // namespace bw
