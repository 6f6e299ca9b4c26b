#include "app/breezeway/run_result.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bw {

namespace {
// Millimetre and millisecond precision: the figures a reader compares, without float noise.
double Rounded(double value) {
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
    case EndReason::Capped:
        break;
    }
    return "capped";
}

std::string RunResult::ToJson() const {
    nlohmann::ordered_json json;
    json["level"] = level;
    json["levelType"] = levelType;
    json["seed"] = seed;
    json["bot"] = bot;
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
    json["rarity"] = rarity;
    if (account) {
        json["account"] = account->ToJson();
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
