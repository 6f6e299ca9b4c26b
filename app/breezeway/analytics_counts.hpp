#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

namespace bw {

// The analytics events of this run: queued, and taken by the collector.
struct AnalyticsCounts {
    std::size_t queued = 0;
    std::size_t sent = 0;

    nlohmann::ordered_json ToJson() const { return {{"queued", queued}, {"sent", sent}}; }
};

} // namespace bw
