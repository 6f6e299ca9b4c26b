#pragma once

#include "sdk/model/records.hpp"

#include <string>
#include <vector>

namespace bench {

// The baseline: the same answer read through nlohmann/json's DOM and copied into the records by hand.
std::vector<bw::TournamentLevel> DecodeWithNlohmann(const std::string& json);

} // namespace bench
