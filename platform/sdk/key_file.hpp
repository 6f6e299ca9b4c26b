#pragma once

#include <cryptopp/secblock.h>
#include <filesystem>
#include <optional>
#include <string>

namespace platform_sdk {

// A key of TokenCipher::KEY_SIZE bytes kept in a file that only its owner may read (mode 0600).
class KeyFile {
public:
    // The key in `path`, or a new one written there when there is none or the file is damaged. Nothing,
    // with `problem` set, when the file can be neither read nor written.
    static std::optional<CryptoPP::SecByteBlock> LoadOrCreate(const std::filesystem::path& path,
                                                              std::string& problem);
};

} // namespace platform_sdk
