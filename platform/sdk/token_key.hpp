#pragma once

#include <chrono>
#include <cryptopp/secblock.h>
#include <filesystem>
#include <optional>

namespace platform_sdk {

// Where the installation's token key may be kept.
struct TokenKeyPlaces {
    // Whether DBUS_SESSION_BUS_ADDRESS names a session bus (libsecret reaches it through that variable).
    // Without one nothing is asked: D-Bus would try to start a bus, which can hang a headless run.
    bool sessionBus = false;
    std::optional<std::filesystem::path> dataFolder; // the game's data folder, if it has one
    std::chrono::milliseconds secretServiceDeadline{2000};
};

// The key TokenVault seals with, made once per installation and kept by the Secret Service when one
// answers, else in FILE_NAME of the data folder (mode 0600), else in memory for the run. One log line
// says which; the key itself is never logged.
class TokenKey {
public:
    static constexpr const char* FILE_NAME = "token.key";
    static constexpr const char* SECRET_NAME = "token-key";

    static CryptoPP::SecByteBlock Obtain(const TokenKeyPlaces& places);
    // Obtain with the places of this process: DBUS_SESSION_BUS_ADDRESS and engine::DataDirs.
    static CryptoPP::SecByteBlock ForInstallation();
};

} // namespace platform_sdk
