#pragma once

#include <cstddef>
#include <string>

namespace bench {

// A `TournamentLevel[]` answer as the backend sends for all live levels of a rarity: nested user and wallet,
// ISO dates, and optional members that are sometimes absent and sometimes null.
std::string LeaderboardAnswer(std::size_t entries);

} // namespace bench
