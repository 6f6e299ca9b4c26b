/*
 * Asks for a prize pool under the game's arcade path without a token; game name and scarcity are
 * encoded separately, so each stays one path segment.
 */
#include "sdk/api/api_tournament.hpp"

#include "sdk/api/api_url.hpp"

namespace bw {

engine::Routine APITournament::GetPrizePool(std::string scarcity,
                                            WebRequest::Callback<std::string> callback) {
    return WebRequest::Get<std::string>(ApiUrl("arcade/games/" + PathSegment(ZarvoProperties::GameName()) +
                                               "/" + PathSegment(scarcity) + "/prize"),
                                        std::move(callback), false);
}

} // namespace bw
