#pragma once

#include "platform/engine/core/frame_service.hpp"

#include <cstddef>
#include <memory>

namespace engine {

class HttpRequest;

struct HttpTimeouts {
    long connectMs = 10'000;
    long totalMs = 30'000; // the whole exchange, connection included
};

// Runs HTTP exchanges inside libcurl's multi interface. The frame loop steps it once per frame;
// each step does only the work that is ready, so the loop never waits on the network. Completion
// callbacks run inside that step, on the main thread.
class HttpTransport final : public FrameService {
public:
    explicit HttpTransport(HttpTimeouts timeouts = {});
    // Requests still in flight end as connection errors without their callbacks.
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Applies to requests sent from now on.
    void SetTimeouts(HttpTimeouts timeouts);
    HttpTimeouts Timeouts() const;

    void StepFrame(const FrameTime& time) override;
    void Poll();
    std::size_t InFlightCount() const;

private:
    friend class HttpRequest;
    void Start(HttpRequest& request);
    void Abort(HttpRequest& request);
    // curl's header callback; `target` is the request.
    static std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* target);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
