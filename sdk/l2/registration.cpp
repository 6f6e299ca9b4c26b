/*
 * Turns an Ethereum wallet into a layer-2 Stark key and makes, reshapes and checks the signatures
 * that go with it. A signature over a fixed message supplies a seed and the address supplies a
 * BIP-32 path; the child key at that path is then hashed down to a number below the curve order.
 * Values pass between these steps as hexadecimal text, so digit counts, padding and the "0x"
 * prefix matter at the hand-overs. The derivation has to stay reproducible: a changed step would
 * give an existing wallet a different Stark key.
 */
#include "sdk/l2/registration.hpp"

#include "sdk/l2/bip32_key.hpp"
#include "sdk/l2/digests.hpp"
#include "sdk/l2/eth_address.hpp"
#include "sdk/l2/hex_text.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bw::L2Tools {

namespace {

constexpr int ETH_RECOVERY_OFFSET = 27;
constexpr std::size_t KEY_DIGITS = 64;
// 63 digits are 252 bits, the bit length of the Stark curve's order.
constexpr std::size_t STARK_MESSAGE_MAX_DIGITS = 63;

CryptoPP::Integer StarkOrder() {
    return StarkCurve::Instance().Order();
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

std::string Registration::RemoveHexPrefix(std::string_view hex) {
    return std::string(HexText::RemovePrefix(hex));
}

std::string Registration::AddHexPrefix(std::string_view hex) {
    return "0x" + std::string(hex);
}

// Negative bounds count back from the last bit: "a5" with start -4 gives length 8, from 4, to 8
// and the value 5. Both bounds are clamped to the text, and an end before the start leaves an
// empty range and the result 0. The text's size sets the bit count, so a prefix must be removed
// first.
int Registration::GetIntFromBits(std::string_view hex, int start, std::optional<int> end) {
    const int length = static_cast<int>(hex.size()) * 4;
    const int from = std::clamp(length + start, 0, length);
    const int to = end ? std::clamp(length + *end, from, length) : length;
    // 31 bits fill a non-negative int; one more would reach the sign bit.
    if (to - from > 31) {
        throw std::invalid_argument("Too many bits");
    }
    const CryptoPP::Integer number = HexText::ToInteger(hex);
    int value = 0;
    for (int position = from; position < to; ++position) {
        // Positions count from the most significant bit of the full text, leading zero digits included.
        value =
            (value << 1) | static_cast<int>(number.GetBit(static_cast<std::size_t>(length - 1 - position)));
    }
    return value;
}

// The two names enter as the low 31 bits of their SHA-256 digests, the address as its own low 62
// bits split in two. No part may exceed 31 bits, because a BIP-32 hardened index uses the top bit
// of its 32 as the marker.
std::string Registration::GetAccountPath(std::string_view layer, std::string_view application,
                                         std::string_view ethereumAddress, std::string_view index) {
    const std::string layerHash = HexText::Encode(Digests::Sha256(layer));
    const std::string applicationHash = HexText::Encode(Digests::Sha256(application));
    const std::string address = RemoveHexPrefix(ethereumAddress);
    return "m/2645'/" + std::to_string(GetIntFromBits(layerHash, -31)) + "'/" +
           std::to_string(GetIntFromBits(applicationHash, -31)) + "'/" +
           std::to_string(GetIntFromBits(address, -31)) + "'/" +
           std::to_string(GetIntFromBits(address, -62, -31)) + "'/" + std::string(index);
}

CryptoPP::Integer Registration::HashKeyWithIndex(std::string_view key, int index) {
    const std::string indexHex =
        HexText::PadLeft(HexText::FromInteger(CryptoPP::Integer(static_cast<long>(index))), 2);
    // An odd number of digits decodes as if a leading "0" stood before them.
    const std::vector<std::uint8_t> bytes = HexText::Decode(RemoveHexPrefix(key) + indexHex);
    const Digest32 digest = Digests::Sha256(bytes);
    return {digest.data(), digest.size()};
}

std::string Registration::GrindKey(const CryptoPP::Integer& keySeed, const CryptoPP::Integer& keyValLimit) {
    const CryptoPP::Integer maxDigest = HexText::ToIntegerSkippingBlanks(SHA256_EC_MAX_DIGEST);
    // The largest multiple of the limit, so that the final remainder favours no key. The Stark
    // order lies just above 2^251 and fits 31 times into 2^256, so about one digest in 32 is
    // rejected and hashed again.
    const CryptoPP::Integer maxAllowed = maxDigest - maxDigest % keyValLimit;
    CryptoPP::Integer key = HashKeyWithIndex(HexText::FromInteger(keySeed, KEY_DIGITS), 0);
    // Re-hashing starts again at index 0 and hashes the previous key, not the seed.
    for (int index = 0; key >= maxAllowed; ++index) {
        // No width is given here, so leading zeros of the previous digest are dropped before
        // hashing. Padding them back could change the keys of wallets that reach this loop.
        key = HashKeyWithIndex(HexText::FromInteger(key), index);
    }
    return HexText::FromInteger(key % keyValLimit);
}

std::string Registration::GetKeyFromPath(std::string_view seed, std::string_view path) {
    const std::vector<std::uint8_t> seedBytes =
        HexText::Decode(HexText::PadLeft(RemoveHexPrefix(seed), KEY_DIGITS));
    const Bip32Key child = Bip32Key::FromSeed(seedBytes).DerivePath(path);
    const CryptoPP::Integer childKey(child.PrivateKey().data(), child.PrivateKey().size());
    return GrindKey(childKey, StarkOrder());
}

// The s half of the signature over the fixed message becomes the BIP-32 seed. The same key comes
// back only while the signer repeats its signature for the same message and the message stays byte
// for byte the same. Treat s as secret, since it leads straight to the key.
std::string Registration::GenerateLegacyStarkPrivateKey(const EthSigner& ethSigner) {
    const std::string address = LowerCase(ethSigner.Address());
    const EthSignature signature = ethSigner.SignPersonalMessage(DEFAULT_SIGNATURE_MESSAGE);
    const std::string s = HexText::Encode(std::span(signature).subspan(32, 32));
    const std::string path =
        GetAccountPath(DEFAULT_ACCOUNT_LAYER, DEFAULT_ACCOUNT_APPLICATION, address, DEFAULT_ACCOUNT_INDEX);
    // GrindKey's result has no leading zeros, while CreateStarkSigner accepts exactly 64 digits.
    return HexText::PadLeft(GetKeyFromPath(s, path), KEY_DIGITS);
}

StarkKeyPair Registration::GetStarkKeyPair() {
    return StarkKeyPair(StarkCurve::Instance());
}

StarkWallet Registration::CreateStarkSigner(std::string_view starkPrivateKey) {
    const StarkKeyPair keyPair = GetStarkKeyPair();
    // A key of another length is a key mistyped or cut off in a copy, whatever number it still reads as.
    const CryptoPP::Integer privateKey = HexText::ToInteger(
        HexText::RequireDigits(HexText::RemovePrefix(starkPrivateKey), KEY_DIGITS, "Stark private key"));
    const CryptoPP::Integer publicKeyX = keyPair.Domain().PublicKeyX(privateKey);
    return {HexText::FromInteger(privateKey, KEY_DIGITS),
            AddHexPrefix(HexText::FromInteger(publicKeyX, KEY_DIGITS)), keyPair};
}

StarkWallet Registration::GenerateStarkWallet(const EthSigner& account) {
    return CreateStarkSigner(GenerateLegacyStarkPrivateKey(account));
}

EthSigner Registration::CreateEthSigner(std::string_view privateKey) {
    return EthSigner(HexText::Decode(
        HexText::RequireDigits(HexText::RemovePrefix(privateKey), KEY_DIGITS, "private key")));
}

std::string Registration::ConvertToChecksumAddress(std::string_view address,
                                                   const std::optional<CryptoPP::Integer>& chainId) {
    return EthAddress::Checksum(address, chainId);
}

std::string Registration::FixMsgHashLen(std::string_view msgHash) {
    const std::string digits = HexText::FromInteger(HexText::ToInteger(RemoveHexPrefix(msgHash)));
    // Up to 62 digits decode to at most 31 bytes, or 248 bits, which is under the order's 252, so
    // no bits are dropped and no digit is needed.
    if (digits.size() < STARK_MESSAGE_MAX_DIGITS) {
        return digits;
    }
    if (digits.size() == STARK_MESSAGE_MAX_DIGITS) {
        // ECDSA keeps the leftmost 252 bits of a 256-bit input; the appended digit is what it drops.
        return digits + "0";
    }
    throw std::invalid_argument("Invalid message length");
}

std::string Registration::GetStarkSignature(std::string_view payloadHash, const StarkWallet& starkWallet) {
    // An odd number of digits decodes as if a leading "0" stood before them, which keeps the value.
    const std::vector<std::uint8_t> message = HexText::Decode(FixMsgHashLen(payloadHash));
    const CryptoPP::Integer privateKey = HexText::ToInteger(RemoveHexPrefix(starkWallet.PrivateKey()));
    const auto [r, s] = starkWallet.KeyPair().Domain().Sign(privateKey, message);
    return "0x" + HexText::FromInteger(r, KEY_DIGITS) + HexText::FromInteger(s, KEY_DIGITS);
}

// The round trip through SignatureOptions normalises v: "1b" (27) ends up as "00" and "1c" (28) as
// "01".
std::string Registration::SignRaw(std::string_view signableMessage, const EthSigner& ethWallet) {
    const std::string signature =
        AddHexPrefix(HexText::Encode(ethWallet.SignPersonalMessage(signableMessage)));
    return SerializeEthSignature(DeserializeSignature(signature, 64));
}

// The size counts hexadecimal digits per half, not bytes. With 64, r is digits 0 to 63, s is 64 to
// 127 and v is 128 and 129; digits beyond those are ignored.
SignatureOptions Registration::DeserializeSignature(std::string_view sig, int size) {
    const std::string_view digits = HexText::RemovePrefix(sig);
    const auto partSize = static_cast<std::size_t>(size);
    if (size <= 0 || digits.size() < 2 * partSize + 2) {
        throw std::invalid_argument("Invalid signature");
    }
    return {std::string(digits.substr(0, partSize)), std::string(digits.substr(partSize, partSize)),
            ImportRecoveryParam(digits.substr(2 * partSize, 2))};
}

std::string Registration::ImportRecoveryParam(std::string_view v) {
    const CryptoPP::Integer value = HexText::ToInteger(v);
    const CryptoPP::Integer offset(static_cast<long>(ETH_RECOVERY_OFFSET));
    // Values below 27 pass unchanged. The result is decimal text that SerializeEthSignature places
    // in a hexadecimal field; 0 and 1 read the same in both.
    return CryptoPP::IntToString(value >= offset ? value - offset : value, 10);
}

std::string Registration::SerializeEthSignature(const SignatureOptions& sig) {
    return "0x" + HexText::PadLeft(sig.R, KEY_DIGITS) + HexText::PadLeft(sig.S, KEY_DIGITS) +
           HexText::PadLeft(sig.V, 2);
}

std::string Registration::RecoverEthSignerAddress(std::string_view signableMessage,
                                                  std::string_view ethSignature) {
    return EthSigner::RecoverPersonalMessageSigner(signableMessage, ethSignature);
}

// A signature of the wrong length answers false, but non-hexadecimal text and a hash too long for
// FixMsgHashLen throw, so callers have to handle both outcomes. The hash takes the same route
// through FixMsgHashLen as in signing, or a 63-digit one would stand for another number.
bool Registration::VerifyStarkSignature(std::string_view payloadHash, std::string_view starkSignature,
                                        std::string_view starkPublicKey) {
    const std::string_view digits = HexText::RemovePrefix(starkSignature);
    if (digits.size() != 2 * KEY_DIGITS) {
        return false;
    }
    const std::vector<std::uint8_t> message = HexText::Decode(FixMsgHashLen(payloadHash));
    const StarkSignatureValue signature{HexText::ToInteger(digits.substr(0, KEY_DIGITS)),
                                        HexText::ToInteger(digits.substr(KEY_DIGITS))};
    return StarkCurve::Instance().Verify(HexText::ToInteger(RemoveHexPrefix(starkPublicKey)), message,
                                         signature);
}

} // namespace bw::L2Tools
