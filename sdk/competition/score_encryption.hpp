#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Hands the level patch its encrypted score: the plaintext with this installation's analytics user id,
// encrypted with the current environment's key.
class ScoreEncryption {
public:
    // Installs EncryptScore as the endpoints' score encryption.
    static void Install();
    static std::optional<std::string> EncryptScore(std::string_view levelId, int score);
};

} // namespace bw
