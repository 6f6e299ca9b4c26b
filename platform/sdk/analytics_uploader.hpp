#pragma once

#include "platform/engine/core/frame_service.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/json_http_client.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform_sdk {

// A world's sender of the analytics queue: one batch at a time to the collector, without waiting in the
// frame; a batch that fails stays queued and goes again after a pause that doubles up to a minute.
class AnalyticsUploader : public engine::FrameService {
public:
    // Each batch holds at most this many events (the collector takes bodies up to 64 KiB).
    static constexpr std::size_t BATCH_SIZE = 25;

    AnalyticsUploader();
    ~AnalyticsUploader() override;
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // The uploader of the current world, made on first use; none without a world.
    static AnalyticsUploader* Current();

    void StepFrame(const engine::FrameTime& time) override;
    void FetchRemoteConfigs(std::function<void(bool)> done);
    // The next frame sends, whatever pause a failure set; a failure after it pauses from the shortest delay.
    void SendWithoutPause();

private:
    void SendBatch();
    void BatchRefused(std::int64_t lastSeq, std::size_t count);
    void BatchFailed(const std::string& reason);

    engine::World& _world;
    std::unique_ptr<engine::JsonHttpClient> _client;
    std::size_t _batchSize = BATCH_SIZE;
    bool _inFlight = false;
    double _now = 0.0;
    double _nextAttempt = 0.0;
    double _retryDelay = 1.0;
    bool _offline = false;
};

} // namespace platform_sdk
