#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Hands the level patch its encrypted score: the plaintext with this installation's random id, encrypted
// with the current environment's key.
class ScoreEncryption {
public:
    // Where the installation's random id is kept; made on first use.
    static constexpr std::string_view RANDOM_ID_KEY = "AnalyticsUserId";

    // Installs EncryptScore as the endpoints' score encryption.
    static void Install();
    static std::optional<std::string> EncryptScore(std::string_view levelId, int score);
    static std::string RandomId();
};

} // namespace bw
