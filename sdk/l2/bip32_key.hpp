#pragma once

#include <cryptopp/secblock.h>
#include <cstdint>
#include <span>
#include <string_view>

namespace bw::L2Tools {

// A BIP-32 extended private key (key and chain code); public keys and fingerprints are not needed here.
class Bip32Key {
public:
    static constexpr std::uint32_t HARDENED = 0x80000000U;

    // Throws std::invalid_argument("Invalid BIP-32 seed") for a seed outside 16..64 bytes or an unusable
    // master key.
    static Bip32Key FromSeed(std::span<const std::uint8_t> seed);

    // Throws std::runtime_error("Invalid BIP-32 child key") in the 1 in 2^127 case BIP-32 leaves to the
    // caller.
    Bip32Key Child(std::uint32_t index) const;
    // "m/44'/60'/0'/0/0": apostrophe marks a hardened level. Throws std::invalid_argument("Invalid derivation
    // path").
    Bip32Key DerivePath(std::string_view path) const;

    std::span<const std::uint8_t, 32> PrivateKey() const { return std::span<const std::uint8_t, 32>(_key); }
    std::span<const std::uint8_t, 32> ChainCode() const {
        return std::span<const std::uint8_t, 32>(_chainCode);
    }

private:
    Bip32Key() = default;

    CryptoPP::FixedSizeSecBlock<std::uint8_t, 32> _key;
    CryptoPP::FixedSizeSecBlock<std::uint8_t, 32> _chainCode;
};

} // namespace bw::L2Tools
