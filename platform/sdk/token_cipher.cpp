/*
 * Seals short texts with AES-GCM and opens them again. Seal lays nonce, cipher text and tag in one
 * block and writes it as Base64 behind the version prefix; Open takes the same steps backwards and
 * gives nothing as soon as one of them fails. Both pass the version as additional data, so the two
 * calls must agree on it and on the block's layout.
 */
#include "platform/sdk/token_cipher.hpp"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <stdexcept>

namespace platform_sdk {
namespace {

constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;

const CryptoPP::byte* Bytes(std::string_view text) {
    return reinterpret_cast<const CryptoPP::byte*>(text.data());
}

std::string Base64(const CryptoPP::SecByteBlock& bytes) {
    std::string text;
    // Crypto++ breaks Base64 into lines by default; the false turns that off, which the comparison
    // in FromBase64 and the one-line sealed text rely on.
    CryptoPP::StringSource(bytes, bytes.size(), true,
                           new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

// Crypto++ skips characters outside the alphabet, so only a text that encodes back to itself counts.
std::optional<CryptoPP::SecByteBlock> FromBase64(std::string_view text) {
    std::string decoded;
    CryptoPP::StringSource(Bytes(text), text.size(), true,
                           new CryptoPP::Base64Decoder(new CryptoPP::StringSink(decoded)));
    CryptoPP::SecByteBlock bytes(Bytes(decoded), decoded.size());
    if (Base64(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

TokenCipher::TokenCipher(const CryptoPP::SecByteBlock& key) : _key(key) {
    // AES also takes 16 and 24 byte keys, so without this check a short key would quietly give a
    // weaker cipher.
    if (_key.size() != KEY_SIZE) {
        throw std::invalid_argument("a token key holds 32 bytes");
    }
}

CryptoPP::SecByteBlock TokenCipher::MakeKey() {
    CryptoPP::AutoSeededRandomPool random;
    CryptoPP::SecByteBlock key(KEY_SIZE);
    random.GenerateBlock(key, key.size());
    return key;
}

std::string TokenCipher::Seal(std::string_view plain) const {
    CryptoPP::SecByteBlock sealed(NONCE_SIZE + plain.size() + TAG_SIZE);
    CryptoPP::AutoSeededRandomPool random;
    // The nonce must differ for each text sealed under one key, as GCM loses its protection when
    // one repeats. It is not secret and travels in front of the cipher text.
    random.GenerateBlock(sealed, NONCE_SIZE);
    CryptoPP::GCM<CryptoPP::AES>::Encryption gcm;
    gcm.SetKeyWithIV(_key, _key.size(), sealed, NONCE_SIZE);
    gcm.EncryptAndAuthenticate(sealed + NONCE_SIZE, sealed + NONCE_SIZE + plain.size(), TAG_SIZE, sealed,
                               NONCE_SIZE, Bytes(VERSION), VERSION.size(), Bytes(plain), plain.size());
    return std::string(VERSION) + Base64(sealed);
}

std::optional<std::string> TokenCipher::Open(std::string_view sealed) const {
    if (!sealed.starts_with(VERSION)) {
        return std::nullopt;
    }
    const std::optional<CryptoPP::SecByteBlock> bytes = FromBase64(sealed.substr(VERSION.size()));
    // The sizes are unsigned, so the subtraction below would wrap for anything under 28 bytes.
    // Exactly 28 is valid and opens to an empty text; 33 bytes leave 12 for the nonce, 5 of text
    // and 16 for the tag.
    if (!bytes || bytes->size() < NONCE_SIZE + TAG_SIZE) {
        return std::nullopt;
    }
    const std::size_t plainSize = bytes->size() - NONCE_SIZE - TAG_SIZE;
    std::string plain(plainSize, '\0');
    CryptoPP::GCM<CryptoPP::AES>::Decryption gcm;
    gcm.SetKeyWithIV(_key, _key.size(), *bytes, NONCE_SIZE);
    const bool authentic = gcm.DecryptAndVerify(
        reinterpret_cast<CryptoPP::byte*>(plain.data()), *bytes + NONCE_SIZE + plainSize, TAG_SIZE, *bytes,
        NONCE_SIZE, Bytes(VERSION), VERSION.size(), *bytes + NONCE_SIZE, plainSize);
    // The buffer may already hold decrypted bytes when the tag turns out wrong, so it is dropped
    // here and never handed out.
    if (!authentic) {
        return std::nullopt;
    }
    return plain;
}

} // namespace platform_sdk
