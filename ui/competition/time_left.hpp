#pragma once

#include "sdk/model/date_time.hpp"

#include <chrono>

namespace bw {

// Whole seconds from now (UTC) to `target`, rounded up, so a moment 90 s away reads 00:01:30 at once;
// zero or less once it has come.
std::chrono::seconds TimeLeft(DateTime target);

} // namespace bw
