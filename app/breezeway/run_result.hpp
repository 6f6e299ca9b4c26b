#pragma once

#include "app/breezeway/account_driver.hpp"
#include "app/breezeway/analytics_counts.hpp"
#include "app/breezeway/order_options.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// How a headless run ended: the stack emptied, the finish was passed, or the frame cap stopped it.
enum class EndReason { Death, Finish, Capped };

// An amount in a unit: a bet, a prize.
struct Prize {
    std::int64_t amount = 0;
    std::string unit; // "ZIP" or "GEM"
};

// A brawl run as its results screen and the backend's answer tell it.
struct BrawlOutcome {
    std::string typeId;
    std::int64_t bet = 0;
    std::string betUnit;         // "ZIP" or "GEM"
    bool filled = false;         // all seats have played: the ranks are final
    std::optional<int> position; // 1-based, once filled
    bool claimed = false;        // the CLAIM button was offered, pressed and the claim went through
    std::optional<Prize> reward; // the prize of the position; none without one

    nlohmann::ordered_json ToJson() const;
};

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
    int cubesSpent = 0;         // cubes the track took before the finish line
    double steering = 0.0;      // world units the rider was steered sideways
    // What the backend and the end screen made of the run; a run cut short by the frame cap has no end
    // screen.
    std::optional<std::string> levelId;  // the level the backend opened; none when none was
    std::optional<bool> posted;          // the end screen's answer to posting the score
    std::optional<int> position;         // a tournament's 1-based position the end screen shows
    std::optional<bool> newRecord;       // the end screen's new-record badge
    std::vector<std::string> endButtons; // the end screen's button labels, main first
    std::optional<BrawlOutcome> brawl;
    std::optional<AccountSummary> account; // the account and the rarity mode after the run
    // This run's analytics events once the collector was given the time to take them; none in-process.
    std::optional<AnalyticsCounts> analytics;
    std::vector<OrderOutcome> orders; // the orders placed before the run, in order
    // With several runs in a row, each of them (the fields above are the last one's); empty otherwise.
    std::vector<RunResult> runs;

    // Compact JSON, keys in the order above; equal results give equal bytes.
    std::string ToJson() const;
    // The fields of this run alone (none of the account, the seed, the bot or the other runs).
    nlohmann::ordered_json RunJson() const;
    // One line for a reader: "solo level 3 played by the greedy bot: finish after 1466 frames (24.433 s,
    // 321.722 units), score 108".
    std::string Summary() const;
    // The same while the run goes on, without the end: "... bot: 1466 frames (...), score 108".
    std::string Progress() const;
};

const char* EndReasonName(EndReason reason);

} // namespace bw
