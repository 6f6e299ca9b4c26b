#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/level_store.hpp"
#include "sdk/model/records.hpp"

namespace bw {

// The brawl record as players see it: its type and the levels that have posted a score, best first.
// The brawl is finished once that list holds every seat. Must run inside a transaction.
Brawl BrawlRecordOf(BackendContext& context, const BrawlRow& brawl);

} // namespace bw
