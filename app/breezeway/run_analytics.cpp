/*
 * Gives queued analytics events a bounded time to go out and reports the queued and sent counts.
 * SendQueuedAnalytics starts the sending and keeps stepping the world until nothing waits or the
 * deadline passes; ResultWithAnalytics puts the counts into a run's result.
 */
#include "app/breezeway/run_analytics.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "platform/sdk/stand_in_settings.hpp"

#include <chrono>
#include <thread>

namespace bw {
namespace {

using platform_sdk::ProductAnalytics;

AnalyticsCounts CountsNow() {
    return {ProductAnalytics::QueuedCount(), ProductAnalytics::SentCount()};
}

} // namespace

AnalyticsCounts SendQueuedAnalytics(engine::TestWorld& world, double limitSec) {
    if (ProductAnalytics::WaitingCount() == 0) {
        return CountsNow();
    }
    // Returning here keeps a run without a collector from spending the time limit.
    if (platform_sdk::StandInSettings::Current().serviceUrl.empty()) {
        engine::Log::Warning("Analytics: no collector to send the queued events to; they stay queued");
        return CountsNow();
    }
    // The steady clock ignores changes to the system time. The deadline is checked between frames,
    // so one long step can overrun it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSec);
    ProductAnalytics::SendWaitingNow();
    while (ProductAnalytics::WaitingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        world.Step();
        // The answers come over the network in real time; the frames need not race ahead of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (const std::size_t waiting = ProductAnalytics::WaitingCount(); waiting > 0) {
        engine::Log::Warning(
            "Analytics: " + std::to_string(waiting) + " events still wait for the collector after " +
            std::to_string(static_cast<int>(limitSec)) + " s; they stay queued and a later start sends them");
    }
    return CountsNow();
}

std::optional<RunResult> ResultWithAnalytics(HeadlessRun& run) {
    if (run.Failed()) {
        return std::nullopt;
    }
    RunResult result = run.Result();
    result.analytics = SendQueuedAnalytics(run.app().world());
    return result;
}

} // namespace bw
