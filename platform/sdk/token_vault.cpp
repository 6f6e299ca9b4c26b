#include "platform/sdk/token_vault.hpp"

#include "platform/sdk/token_cipher.hpp"
#include "platform/sdk/token_key.hpp"

namespace platform_sdk {
namespace {

// The key is fetched on first use, once per run: asking the secret store can take a moment.
const TokenCipher& InstallationCipher() {
    static const TokenCipher s_cipher(TokenKey::ForInstallation());
    return s_cipher;
}

} // namespace

std::string TokenVault::Seal(std::string_view plain) {
    return InstallationCipher().Seal(plain);
}

std::optional<std::string> TokenVault::Open(std::string_view sealed) {
    return InstallationCipher().Open(sealed);
}

} // namespace platform_sdk
