/*
 * Renders a run's outcome as compact JSON and as one-line texts. RunJson writes the fields of a
 * single run; ToJson puts the run's identity before them and appends the account, analytics,
 * orders and list of runs where there are any. Summary and Progress share Heading and Figures, so
 * their wording stays the same apart from the end reason.
 */
#include "app/breezeway/run_result.hpp"

#include <cmath>
#include <sstream>

namespace bw {

namespace {
// Millimetre and millisecond precision: the figures a reader compares, without float noise.
double Rounded(double value) {
    // For example, 24.43349 becomes 24433.49, rounds to 24433 and gives 24.433.
    return std::round(value * 1000.0) / 1000.0;
}
std::string Heading(const RunResult& result) {
    const std::string player = result.bot == "player" ? "the player" : "the " + result.bot + " bot";
    return result.levelType + " level " + std::to_string(result.level) + " played by " + player + ": ";
}

std::string Figures(const RunResult& result) {
    std::ostringstream text;
    text << result.frames << " frames (" << Rounded(result.seconds) << " s, " << Rounded(result.distance)
         << " units), score " << result.score;
    return text.str();
}

} // namespace

const char* EndReasonName(EndReason reason) {
    switch (reason) {
    case EndReason::Death:
        return "death";
    case EndReason::Finish:
        return "finish";
    // Capped leaves the switch to share the final return, which also covers a value outside the
    // enumerators.
    case EndReason::Capped:
        break;
    }
    return "capped";
}

nlohmann::ordered_json BrawlOutcome::ToJson() const {
    nlohmann::ordered_json json;
    json["typeId"] = typeId;
    json["bet"] = bet;
    json["betUnit"] = betUnit;
    json["filled"] = filled;
    json["position"] = position ? nlohmann::ordered_json(*position) : nlohmann::ordered_json(nullptr);
    json["claimed"] = claimed;
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    json["reward"] = reward ? nlohmann::ordered_json{{"amount", reward->amount}, {"unit", reward->unit}}
                            : nlohmann::ordered_json(nullptr);
    return json;
}

nlohmann::ordered_json RunResult::RunJson() const {
    // Dereferences only a filled optional; an empty one becomes null, so its key is still printed.
    const auto orNull = [](const auto& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json json;
    json["level"] = level;
    json["levelType"] = levelType;
    json["frames"] = frames;
    json["seconds"] = Rounded(seconds);
    json["score"] = score;
    json["zips"] = zips;
    json["cubesMax"] = cubesMax;
    json["cubesEnd"] = cubesEnd;
    json["distance"] = Rounded(distance);
    json["endReason"] = EndReasonName(endReason);
    json["multiplier"] = multiplier;
    json["levelIndexAfter"] = levelIndexAfter;
    json["maxLiveChunks"] = maxLiveChunks;
    json["minTrackAhead"] = Rounded(minTrackAhead);
    json["cubesSpent"] = cubesSpent;
    json["steering"] = Rounded(steering);
    json["levelId"] = orNull(levelId);
    json["posted"] = orNull(posted);
    // Unlike the null fields around it, the position is left out altogether when there is none, as
    // is the brawl below.
    if (position) {
        json["position"] = *position;
    }
    json["newRecord"] = orNull(newRecord);
    json["endButtons"] = endButtons;
    if (brawl) {
        json["brawl"] = brawl->ToJson();
    }
    return json;
}

std::string RunResult::ToJson() const {
    nlohmann::ordered_json json{{"level", level}, {"levelType", levelType}, {"seed", seed}, {"bot", bot}};
    // The run's own fields, in their order, after the run's identity.
    json.update(RunJson());
    if (account) {
        json["account"] = account->ToJson();
    }
    if (analytics) {
        json["analytics"] = analytics->ToJson();
    }
    if (!orders.empty()) {
        nlohmann::ordered_json placed = nlohmann::ordered_json::array();
        for (const OrderOutcome& order : orders) {
            placed.push_back(order.ToJson());
        }
        json["orders"] = std::move(placed);
    }
    if (!runs.empty()) {
        nlohmann::ordered_json each = nlohmann::ordered_json::array();
        for (const RunResult& run : runs) {
            // RunJson rather than ToJson, so the entries do not repeat the seed, bot or account
            // and do not nest further runs.
            each.push_back(run.RunJson());
        }
        json["runs"] = std::move(each);
    }
    return json.dump();
}

std::string RunResult::Summary() const {
    return Heading(*this) + EndReasonName(endReason) + " after " + Figures(*this);
}

std::string RunResult::Progress() const {
    return Heading(*this) + Figures(*this);
}

} // namespace bw
