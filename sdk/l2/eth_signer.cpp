/*
 * Signs Ethereum personal messages with a secp256k1 key and recovers the signer's address from
 * such a signature. The constructor checks the key and derives the public key and address once, so
 * later calls only read them. Signing and recovery share PersonalMessageHash, and both the
 * signer's own address and a recovered one come from AddressOf, so the two can be compared as
 * text.
 */
#include "sdk/l2/eth_signer.hpp"

#include "sdk/l2/eth_address.hpp"
#include "sdk/l2/hex_text.hpp"
#include "sdk/l2/secp256k1_context.hpp"

#include <algorithm>
#include <secp256k1_recovery.h>
#include <stdexcept>

namespace bw::L2Tools {

namespace {

constexpr int ETH_RECOVERY_OFFSET = 27;

std::string AddressOf(const secp256k1_pubkey& publicKey) {
    std::array<std::uint8_t, 65> uncompressed{};
    std::size_t size = uncompressed.size();
    secp256k1_ec_pubkey_serialize(Secp256k1Context(), uncompressed.data(), &size, &publicKey,
                                  SECP256K1_EC_UNCOMPRESSED);
    // Byte 0 is the 0x04 format marker; the address hash takes only the 64 coordinate bytes after
    // it.
    return EthAddress::Checksum(EthAddress::FromPublicKey(std::span(uncompressed).subspan<1>()));
}

} // namespace

EthSigner::EthSigner(std::span<const std::uint8_t> privateKey) {
    // The library reads 32 bytes through a bare pointer, so the length has to be checked before
    // the key is copied and used.
    if (privateKey.size() != _privateKey.size()) {
        throw std::invalid_argument("Invalid private key");
    }
    std::copy(privateKey.begin(), privateKey.end(), _privateKey.begin());
    // Creation fails exactly for keys outside [1, order).
    if (!secp256k1_ec_pubkey_create(Secp256k1Context(), &_publicKey, _privateKey.data())) {
        throw std::invalid_argument("Invalid private key");
    }
    _address = AddressOf(_publicKey);
}

std::string EthSigner::CompressedPublicKey() const {
    std::array<std::uint8_t, 33> compressed{};
    std::size_t size = compressed.size();
    secp256k1_ec_pubkey_serialize(Secp256k1Context(), compressed.data(), &size, &_publicKey,
                                  SECP256K1_EC_COMPRESSED);
    return HexText::Encode(compressed);
}

Digest32 EthSigner::PersonalMessageHash(std::string_view message) {
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // E of "Ethereum" would become part of the escape. The length counts bytes, not characters, in
    // decimal, so "hello" is hashed with "5hello" after the line break.
    std::string prefixed = "\x19"
                           "Ethereum Signed Message:\n" +
                           std::to_string(message.size());
    prefixed.append(message);
    return Digests::Keccak256(prefixed);
}

EthSignature EthSigner::SignPersonalMessage(std::string_view message) const {
    const Digest32 hash = PersonalMessageHash(message);
    secp256k1_ecdsa_recoverable_signature signature;
    // The two null arguments choose the library's default nonce function with no extra data, so
    // the same key and message give the same signature.
    if (!secp256k1_ecdsa_sign_recoverable(Secp256k1Context(), &signature, hash.data(), _privateKey.data(),
                                          nullptr, nullptr)) {
        throw std::runtime_error("Signing failed");
    }
    EthSignature result{};
    int recoveryId = 0;
    // Fills the first 64 bytes with r and s; the recovery id comes out separately and goes into
    // byte 64, where id 1 is written as 28.
    secp256k1_ecdsa_recoverable_signature_serialize_compact(Secp256k1Context(), result.data(), &recoveryId,
                                                            &signature);
    result[64] = static_cast<std::uint8_t>(ETH_RECOVERY_OFFSET + recoveryId);
    return result;
}

std::string EthSigner::RecoverPersonalMessageSigner(std::string_view message, std::string_view signatureHex) {
    const std::vector<std::uint8_t> bytes = HexText::Decode(HexText::RemovePrefix(signatureHex));
    if (bytes.size() != 65) {
        throw std::invalid_argument("Invalid signature");
    }
    // Brings both forms of v to a plain recovery id: 28 and 1 both give 1. A value such as 26
    // stays as it is and fails the range check below.
    const int recoveryId = bytes[64] >= ETH_RECOVERY_OFFSET ? bytes[64] - ETH_RECOVERY_OFFSET : bytes[64];
    secp256k1_ecdsa_recoverable_signature signature;
    secp256k1_pubkey publicKey;
    const Digest32 hash = PersonalMessageHash(message);
    // The range check must come first: the parser treats an id outside 0 to 3 as a misuse of the
    // library, not as an ordinary failure. A successful recovery only says which key fits, so the
    // caller still has to compare the address with the expected one.
    if (recoveryId > 3 ||
        !secp256k1_ecdsa_recoverable_signature_parse_compact(Secp256k1Context(), &signature, bytes.data(),
                                                             recoveryId) ||
        !secp256k1_ecdsa_recover(Secp256k1Context(), &publicKey, &signature, hash.data())) {
        throw std::invalid_argument("Invalid signature");
    }
    return AddressOf(publicKey);
}

} // namespace bw::L2Tools
