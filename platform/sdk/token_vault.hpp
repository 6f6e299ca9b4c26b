#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform_sdk {

// Credentials at rest: what is stored is sealed with this installation's key, which the platform's secret
// store holds (see TokenKey).
class TokenVault {
public:
    // Seals a credential for storage (AES-256-GCM, a fresh nonce per call) with this installation's key,
    // which the platform's secret store holds. The result is printable text (Base64).
    static std::string Seal(std::string_view plain);
    // The plain text, or nothing when `sealed` was not sealed with this installation's key (or is damaged).
    static std::optional<std::string> Open(std::string_view sealed);
};

} // namespace platform_sdk
