#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

// The outcome of an encryption step: the text, or the reason it could not be produced.
struct CryptoResult {
    std::string text;
    std::string error;
    explicit operator bool() const noexcept { return error.empty(); }
};

// Encrypts the score of a finished level so that only a holder of the shared key can read it: AES-CBC with
// PKCS#7 padding, a fresh random IV per call, and the result Base64(IV) + Base64(ciphertext). The key is a
// Base64 setting of the current environment (ZarvoProperties.EncryptionKey); it is never logged.
class CryptoHelper {
public:
    // The plaintext the backend expects, e.g. { "id": "L", "randomId": "R", "score": 120, "zips": 120}.
    // Both texts are inserted as they are.
    static std::string ScorePlaintext(std::string_view levelId, std::string_view randomId,
                                      std::int32_t score);

    // With the key of the current environment.
    static CryptoResult Encrypt(std::string_view str);
    static CryptoResult Decrypt(std::string_view str);
    // With a key the caller holds: the backend's own, or one handed to a developer tool.
    static CryptoResult EncryptWithKey(std::string_view str, std::string_view keyBase64);
    static CryptoResult DecryptWithKey(std::string_view str, std::string_view keyBase64);

    static CryptoResult EncryptDataWithAes(std::string_view plainText, std::string_view keyBase64,
                                           std::string_view iv);
    static CryptoResult DecryptDataWithAes(std::string_view cipherText, std::string_view keyBase64,
                                           std::string_view iv);

    static constexpr std::size_t IV_BYTES = 16;
    // Base64 of 16 bytes: 22 characters and "==".
    static constexpr std::size_t IV_TEXT_LENGTH = 24;
};

} // namespace bw
