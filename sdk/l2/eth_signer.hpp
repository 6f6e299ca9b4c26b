#pragma once

#include "sdk/l2/digests.hpp"

#include <array>
#include <cryptopp/secblock.h>
#include <cstdint>
#include <secp256k1.h>
#include <span>
#include <string>
#include <string_view>

namespace bw::L2Tools {

// r (32 bytes) | s (32 bytes) | v (27 or 28), the Ethereum signature layout.
using EthSignature = std::array<std::uint8_t, 65>;

// A secp256k1 private key with its Ethereum address. The key is wiped when the signer goes away.
class EthSigner {
public:
    // Throws std::invalid_argument("Invalid private key") unless the bytes are a valid secp256k1 key.
    explicit EthSigner(std::span<const std::uint8_t> privateKey);

    // Checksummed, "0x"-prefixed.
    const std::string& Address() const { return _address; }
    // 33-byte compressed public key as 66 lowercase hexadecimal digits.
    std::string CompressedPublicKey() const;
    std::span<const std::uint8_t, 32> PrivateKey() const {
        return std::span<const std::uint8_t, 32>(_privateKey);
    }

    // EIP-191 personal message, deterministic (RFC 6979) nonce, low s.
    EthSignature SignPersonalMessage(std::string_view message) const;

    static Digest32 PersonalMessageHash(std::string_view message);
    // The checksummed address whose key made `signatureHex` ("0x" optional, v as 0/1 or 27/28) over the
    // personal message. Throws std::invalid_argument("Invalid signature") when nothing can be recovered.
    static std::string RecoverPersonalMessageSigner(std::string_view message, std::string_view signatureHex);

private:
    CryptoPP::FixedSizeSecBlock<std::uint8_t, 32> _privateKey;
    secp256k1_pubkey _publicKey{};
    std::string _address;
};

} // namespace bw::L2Tools
