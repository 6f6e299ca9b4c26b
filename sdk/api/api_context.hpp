#pragma once

#include "sdk/model/enums.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// What the endpoint groups read from the services above them (user cache, rarity, game catalogue, score
// encryption). Those services fill it in when they start; an empty entry reads as nothing.
struct ApiContext {
    std::function<std::optional<std::string>()> username;     // user name of the cached user
    std::function<Rarity()> currentRarity;                    // the current rarity mode
    std::function<bool()> isGameWeekLive;                     // whether the game week is live
    std::function<std::optional<std::string>()> tournamentId; // the tournament of the live game week
    // The encrypted score text of a finished level (plaintext with the analytics user id, then encryption).
    std::function<std::optional<std::string>(std::string_view levelId, int score)> encryptScore;

    static ApiContext& Current() {
        static ApiContext context;
        return context;
    }

    std::string Username() const { return username ? username().value_or("") : std::string(); }
    Rarity CurrentRarity() const { return currentRarity ? currentRarity() : Rarity::Practice; }
    bool IsGameWeekLive() const { return isGameWeekLive && isGameWeekLive(); }
};

} // namespace bw
