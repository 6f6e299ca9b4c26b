#pragma once

#include "platform/engine/net/local_socket.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Whether a server can be reached: its name is looked up and a TCP connection opened, both without
// waiting; the frame loop polls until one address answers, all refused, or the time is up.
class ReachabilityProbe {
public:
    enum class Result { Probing, Reachable, NotReachable };
    static constexpr std::chrono::milliseconds TIMEOUT{3000};

    ReachabilityProbe();
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;
    ~ReachabilityProbe();

    // The host and port of "scheme://[user@]host[:port][/...]" (the scheme's port when none is given: 443
    // for https, 80 otherwise); an empty host when the text has none.
    struct Endpoint {
        std::string host;
        std::uint16_t port = 0;
    };
    static Endpoint EndpointOf(std::string_view url);

    // Starts over for the server of `url`; a text without a host is not reachable at once.
    void Start(std::string_view url);
    // Moves the probe on without waiting and tells where it is.
    Result Poll();
    Result result() const { return _result; }

private:
    struct Lookup;

    void Stop();
    void LookedUp();
    void ConnectNext();
    void Connected();

    std::unique_ptr<Lookup> _lookup;
    UniqueFd _fd;
    std::chrono::steady_clock::time_point _deadline;
    Result _result = Result::NotReachable;
};

} // namespace engine
