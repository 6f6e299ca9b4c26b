#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bw {

// The content of a level patch's "encryptedScore": the game encrypts the level id, its analytics id
// and the score with the key both sides share.
struct ScoreTicket {
    std::string id;
    std::string randomId;
    std::int64_t score = 0;
    std::int64_t zips = 0;

    // None when the text does not decrypt with the key (tampered, or made with another key) or the
    // plaintext is not the expected JSON object.
    static std::optional<ScoreTicket> Open(const std::string& encrypted, const std::string& keyBase64);
};

} // namespace bw
