#pragma once

#include "app/breezeway/analytics_counts.hpp"
#include "app/breezeway/headless_run.hpp"
#include "platform/headless/test_world.hpp"

#include <optional>

namespace bw {

// How long a finished run waits at most for the collector to take the queued analytics events.
constexpr double ANALYTICS_SEND_LIMIT_SEC = 5.0;

// The frame loop goes on until no analytics event waits for the collector, at most `limitSec` of wall-clock
// time (then the reason is logged and the events stay queued for a later run); this run's counts.
AnalyticsCounts SendQueuedAnalytics(engine::TestWorld& world, double limitSec = ANALYTICS_SEND_LIMIT_SEC);

// The result of a finished run with its analytics counts, once the queue was sent; none when the run failed.
std::optional<RunResult> ResultWithAnalytics(HeadlessRun& run);

} // namespace bw
