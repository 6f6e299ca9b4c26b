/*
 * Builds the score text and encrypts or decrypts strings with AES in CBC mode. Encryption draws an
 * IV, encodes it and puts it in front of the encoded ciphertext; decryption cuts the same
 * fixed-length prefix off again. Both directions decode and check key and IV in one helper and run
 * the cipher through one template. Rejected input and cipher exceptions come back as the error
 * text of the result, so callers test the result before they use its text.
 */
#include "sdk/competition/crypto_helper.hpp"

#include "sdk/api/zarvo_properties.hpp"
#include "sdk/competition/secure_random.hpp"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <optional>

namespace bw {
namespace {

std::string ToBase64(const std::string& bytes) {
    std::string text;
    // The false turns off line breaks, which would spoil the comparison in FromBase64 and the
    // fixed length of the IV prefix. The source owns the filters created with new and deletes
    // them.
    CryptoPP::StringSource source(bytes, true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

// Crypto++ skips characters outside the alphabet, so only a text that encodes back to itself is accepted.
std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes;
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size(), true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
    // Encoded text has a length that is a multiple of four, so an unpadded "QQ" is refused while
    // "QQ==" passes.
    if (ToBase64(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

// The key and IV as raw bytes. They may be used only while error is empty.
struct KeyAndIv {
    std::string key;
    std::string iv;
    std::string error;
};

KeyAndIv DecodeKeyAndIv(std::string_view keyBase64, std::string_view ivBase64) {
    if (keyBase64.empty()) {
        return {{}, {}, "no encryption key is set"};
    }
    const auto key = FromBase64(keyBase64);
    if (!key || key->empty()) {
        return {{}, {}, "the encryption key is not Base64"};
    }
    if (key->size() != 16 && key->size() != 24 && key->size() != 32) {
        // Only the length goes into the message, because ScoreEncryption writes this text to the
        // log.
        return {{},
                {},
                "the encryption key has " + std::to_string(key->size()) + " bytes; AES takes 16, 24 or 32"};
    }
    const auto iv = FromBase64(ivBase64);
    if (!iv || iv->size() != CryptoHelper::IV_BYTES) {
        return {{}, {}, "the IV is not Base64 of 16 bytes"};
    }
    return {*key, *iv, {}};
}

// Mode is the encrypting or the decrypting CBC class. The filter adds the padding in one direction
// and strips it in the other: 16 bytes of input encrypt to 32, because padding adds at least one
// byte. Padding that does not fit on decryption throws, and the handler turns that into the error
// text.
template <class Mode>
CryptoResult Transform(std::string_view input, const KeyAndIv& keys) {
    try {
        Mode mode;
        mode.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(keys.key.data()), keys.key.size(),
                          reinterpret_cast<const CryptoPP::byte*>(keys.iv.data()), keys.iv.size());
        std::string output;
        CryptoPP::StringSource source(
            reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size(), true,
            new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::StringSink(output),
                                                     CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING));
        return {output, {}};
    } catch (const CryptoPP::Exception& error) {
        return {{}, error.what()};
    }
}

} // namespace

std::string CryptoHelper::ScorePlaintext(std::string_view levelId, std::string_view randomId,
                                         std::int32_t score) {
    // One number fills both the score and the zips field.
    const std::string number = std::to_string(score);
    std::string text = "{ \"id\": \"";
    text += levelId;
    text += "\", \"randomId\": \"";
    text += randomId;
    text += "\", \"score\": " + number + ", \"zips\": " + number + "}";
    return text;
}

CryptoResult CryptoHelper::Encrypt(std::string_view str) {
    return EncryptWithKey(str, ZarvoProperties::EncryptionKey());
}

CryptoResult CryptoHelper::Decrypt(std::string_view str) {
    return DecryptWithKey(str, ZarvoProperties::EncryptionKey());
}

CryptoResult CryptoHelper::EncryptWithKey(std::string_view str, std::string_view keyBase64) {
    std::string iv(IV_BYTES, '\0');
    FillSecureRandom(iv.data(), iv.size());
    // The IV is encoded before use because EncryptDataWithAes takes it as Base64, and the same
    // text then serves as the prefix.
    const std::string ivText = ToBase64(iv);
    CryptoResult cipher = EncryptDataWithAes(str, keyBase64, ivText);
    // A failed result gets no prefix, so its text stays empty.
    if (cipher) {
        cipher.text.insert(0, ivText);
    }
    return cipher;
}

CryptoResult CryptoHelper::EncryptDataWithAes(std::string_view plainText, std::string_view keyBase64,
                                              std::string_view iv) {
    const KeyAndIv keys = DecodeKeyAndIv(keyBase64, iv);
    if (!keys.error.empty()) {
        return {{}, keys.error};
    }
    CryptoResult cipher = Transform<CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption>(plainText, keys);
    if (cipher) {
        cipher.text = ToBase64(cipher.text);
    }
    return cipher;
}

CryptoResult CryptoHelper::DecryptWithKey(std::string_view str, std::string_view keyBase64) {
    // Keeps both substr calls in range. A text of exactly 24 characters passes and leaves an empty
    // ciphertext, which DecryptDataWithAes refuses.
    if (str.size() < IV_TEXT_LENGTH) {
        return {{}, "the encrypted text is shorter than its IV"};
    }
    return DecryptDataWithAes(str.substr(IV_TEXT_LENGTH), keyBase64, str.substr(0, IV_TEXT_LENGTH));
}

CryptoResult CryptoHelper::DecryptDataWithAes(std::string_view cipherText, std::string_view keyBase64,
                                              std::string_view iv) {
    const KeyAndIv keys = DecodeKeyAndIv(keyBase64, iv);
    if (!keys.error.empty()) {
        return {{}, keys.error};
    }
    const auto cipher = FromBase64(cipherText);
    // Padding makes even an empty plaintext one full block of 16 bytes, so an empty ciphertext, or
    // one of 20 bytes, cannot come from EncryptDataWithAes.
    if (!cipher || cipher->empty() || cipher->size() % CryptoPP::AES::BLOCKSIZE != 0) {
        return {{}, "the ciphertext is not Base64 of whole AES blocks"};
    }
    return Transform<CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption>(*cipher, keys);
}

} // namespace bw
