#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace bw {

// The backend's notion of now. Tests hand in their own source so that expiries, cooldowns and game
// weeks can be crossed without waiting; the source must be safe to call from any thread.
class BackendClock {
public:
    using Source = std::function<std::chrono::system_clock::time_point()>;

    BackendClock() = default;
    explicit BackendClock(Source source) : _source(std::move(source)) {}

    std::int64_t NowMs() const {
        const auto now = _source ? _source() : std::chrono::system_clock::now();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    }
    std::int64_t NowSec() const { return NowMs() / 1000; }

private:
    Source _source;
};

} // namespace bw
