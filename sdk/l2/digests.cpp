/*
 * Wraps Crypto++ hash objects as one-shot functions that return fixed-size arrays. The text
 * overloads view their characters as bytes and call the byte overloads, so both forms give the
 * same digest for the same content.
 */
#include "sdk/l2/digests.hpp"

#include <cryptopp/hmac.h>
#include <cryptopp/keccak.h>
#include <cryptopp/sha.h>

namespace bw::L2Tools {

namespace {

// Final writes the hash's full digest size, so Result must be at least that long: 32 bytes for
// SHA-256 and Keccak-256, 64 for HMAC-SHA512.
template <typename Hash, typename Result>
Result Calculate(Hash& hash, std::span<const std::uint8_t> data) {
    Result digest{};
    hash.Update(data.data(), data.size());
    hash.Final(digest.data());
    return digest;
}

} // namespace

// Only a view: the text must outlive the returned span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Digest32 Digests::Sha256(std::span<const std::uint8_t> data) {
    CryptoPP::SHA256 hash;
    return Calculate<CryptoPP::SHA256, Digest32>(hash, data);
}

Digest32 Digests::Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}

Digest32 Digests::Keccak256(std::span<const std::uint8_t> data) {
    CryptoPP::Keccak_256 hash;
    return Calculate<CryptoPP::Keccak_256, Digest32>(hash, data);
}

Digest32 Digests::Keccak256(std::string_view text) {
    return Keccak256(AsBytes(text));
}

Digest64 Digests::HmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    CryptoPP::HMAC<CryptoPP::SHA512> mac(key.data(), key.size());
    return Calculate<CryptoPP::HMAC<CryptoPP::SHA512>, Digest64>(mac, data);
}

} // namespace bw::L2Tools
