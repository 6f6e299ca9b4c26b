// placeholder until the token vault lands
#pragma once

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <optional>
#include <string>
#include <string_view>

namespace platform_sdk {

class TokenVault {
public:
    static std::string Seal(std::string_view plain) {
        std::string sealed;
        CryptoPP::StringSource(std::string(plain), true,
                               new CryptoPP::Base64Encoder(new CryptoPP::StringSink(sealed), false));
        return sealed;
    }
    static std::optional<std::string> Open(std::string_view sealed) {
        std::string plain;
        CryptoPP::StringSource(std::string(sealed), true,
                               new CryptoPP::Base64Decoder(new CryptoPP::StringSink(plain)));
        return plain.empty() ? std::nullopt : std::optional<std::string>(plain);
    }
};

} // namespace platform_sdk
