#pragma once

#include "app/breezeway/account_driver.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace bw {

// How a headless run ended: the stack emptied, the finish was passed, or the frame cap stopped it.
enum class EndReason { Death, Finish, Capped };

// The outcome of one headless run, as the one JSON object the game prints.
struct RunResult {
    int level = 0;
    std::string levelType;
    std::uint32_t seed = 0;
    std::string bot;
    int frames = 0;       // gameplay frames, from entering Gameplay to the end of the run
    double seconds = 0.0; // game time of those frames
    int score = 0;
    int zips = 0;
    int cubesMax = 0;
    int cubesEnd = 0;
    double distance = 0.0; // world units along the level curve
    EndReason endReason = EndReason::Capped;
    int multiplier = 1; // the stairs multiplier applied to the score
    int levelIndexAfter = 0;
    int maxLiveChunks = 0;
    double minTrackAhead = 0.0; // world units of built track ahead of the rider, the least during the run
    std::optional<AccountSummary> account; // the account and the rarity mode after the run

    // Compact JSON, keys in the order above; equal results give equal bytes.
    std::string ToJson() const;
    // One line for a reader: "solo level 3 played by the greedy bot: finish after 1466 frames (24.433 s,
    // 321.722 units), score 108".
    std::string Summary() const;
    // The same while the run goes on, without the end: "... bot: 1466 frames (...), score 108".
    std::string Progress() const;
};

const char* EndReasonName(EndReason reason);

} // namespace bw
