#pragma once

#include "sdk/api/web_request.hpp"

namespace bw {

class APITournament {
public:
    // The prize pool of a rarity ("scarcity"); no record describes it, so the callback gets the answer text.
    static engine::Routine GetPrizePool(std::string scarcity, WebRequest::Callback<std::string> callback);
};

} // namespace bw
