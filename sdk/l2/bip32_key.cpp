/*
 * Derives BIP-32 private keys from a seed. FromSeed makes the master key, DerivePath walks a
 * textual path from the key it is called on, and each level goes through ParseLevel and then
 * Child. Each step splits a 64-byte HMAC-SHA512 digest: the left half makes the key, the right
 * half becomes the chain code that keys the next HMAC.
 */
#include "sdk/l2/bip32_key.hpp"

#include "sdk/l2/digests.hpp"
#include "sdk/l2/secp256k1_context.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace bw::L2Tools {

namespace {

constexpr std::string_view MASTER_KEY_SALT = "Bitcoin seed";

// Turns one path level into a child index: "0" gives 0, and "44'" gives 44 + 0x80000000 =
// 0x8000002C.
std::uint32_t ParseLevel(std::string_view level) {
    const bool hardened = level.ends_with('\'');
    if (hardened) {
        level.remove_suffix(1);
    }
    std::uint32_t index = 0;
    const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), index);
    // The end check refuses trailing characters such as "4x", where from_chars stops early without
    // an error. Keeping the number below HARDENED reserves the upper half for the apostrophe and
    // stops the addition below from overflowing.
    if (level.empty() || error != std::errc{} || end != level.data() + level.size() ||
        index >= Bip32Key::HARDENED) {
        throw std::invalid_argument("Invalid derivation path");
    }
    return hardened ? index + Bip32Key::HARDENED : index;
}

} // namespace

Bip32Key Bip32Key::FromSeed(std::span<const std::uint8_t> seed) {
    if (seed.size() < 16 || seed.size() > 64) {
        throw std::invalid_argument("Invalid BIP-32 seed");
    }
    const Digest64 digest = Digests::HmacSha512(AsBytes(MASTER_KEY_SALT), seed);
    if (!secp256k1_ec_seckey_verify(Secp256k1Context(), digest.data())) {
        throw std::invalid_argument("Invalid BIP-32 seed");
    }
    Bip32Key master;
    std::copy_n(digest.begin(), 32, master._key.begin());
    std::copy_n(digest.begin() + 32, 32, master._chainCode.begin());
    return master;
}

Bip32Key Bip32Key::Child(std::uint32_t index) const {
    std::vector<std::uint8_t> data;
    // Both layouts fill exactly 37 bytes: a zero byte and the 32-byte key, or the 33-byte public
    // key, then 4 index bytes. Reserving them up front avoids a reallocation, which would leave a
    // copy of the key that the fill below cannot reach.
    data.reserve(37);
    if (index >= HARDENED) {
        data.push_back(0);
        data.insert(data.end(), _key.begin(), _key.end());
    } else {
        secp256k1_pubkey publicKey;
        // Every key held here passed the library's range check, so creation cannot fail.
        [[maybe_unused]] const int created =
            secp256k1_ec_pubkey_create(Secp256k1Context(), &publicKey, _key.data());
        data.resize(33);
        std::size_t size = data.size();
        secp256k1_ec_pubkey_serialize(Secp256k1Context(), data.data(), &size, &publicKey,
                                      SECP256K1_EC_COMPRESSED);
    }
    // The index goes in big-endian: 0x8000002C becomes 80 00 00 2C.
    for (int shift = 24; shift >= 0; shift -= 8) {
        data.push_back(static_cast<std::uint8_t>(index >> shift));
    }
    const Digest64 digest = Digests::HmacSha512(ChainCode(), data);
    std::fill(data.begin(), data.end(), 0);

    Bip32Key child;
    // The child key is the parent key plus the digest's left half modulo the curve order, so the
    // parent is copied in first and tweaked in place.
    std::copy(_key.begin(), _key.end(), child._key.begin());
    // Fails when the tweak is not below the curve order or the sum is zero, the two cases BIP-32 rejects.
    if (!secp256k1_ec_seckey_tweak_add(Secp256k1Context(), child._key.data(), digest.data())) {
        throw std::runtime_error("Invalid BIP-32 child key");
    }
    std::copy_n(digest.begin() + 32, 32, child._chainCode.begin());
    return child;
}

Bip32Key Bip32Key::DerivePath(std::string_view path) const {
    if (!path.starts_with('m')) {
        throw std::invalid_argument("Invalid derivation path");
    }
    path.remove_prefix(1);
    Bip32Key key = *this;
    while (!path.empty()) {
        if (path.front() != '/') {
            throw std::invalid_argument("Invalid derivation path");
        }
        path.remove_prefix(1);
        // On the last level find returns npos, which min turns into the remaining length. For
        // "44'/0" end is 3 and "/0" is left for the next round. A bare "m" returns this key
        // unchanged, while "m/" yields an empty level and throws.
        const std::size_t end = std::min(path.find('/'), path.size());
        key = key.Child(ParseLevel(path.substr(0, end)));
        path.remove_prefix(end);
    }
    return key;
}

} // namespace bw::L2Tools
