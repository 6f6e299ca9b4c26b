#pragma once

#include <cryptopp/secblock.h>
#include <optional>
#include <string>
#include <string_view>

namespace platform_sdk {

// AES-256-GCM sealing of short texts under one key. A sealed text is VERSION followed by the Base64 of
// nonce, cipher text and tag; the version is authenticated too, so a later format can be told apart.
class TokenCipher {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::string_view VERSION = "v1:";

    // `key` must hold KEY_SIZE bytes.
    explicit TokenCipher(const CryptoPP::SecByteBlock& key);

    static CryptoPP::SecByteBlock MakeKey();

    std::string Seal(std::string_view plain) const;
    // Nothing for any text this key did not seal: another key's, cut, altered, not Base64, empty.
    std::optional<std::string> Open(std::string_view sealed) const;

private:
    CryptoPP::SecByteBlock _key;
};

} // namespace platform_sdk
