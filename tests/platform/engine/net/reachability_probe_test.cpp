/*
 * Probes whether the host and port of a URL accept a TCP connection, using sockets on the loopback
 * interface as targets. Starting a probe sets the target, and repeated polls carry it to an end.
 * The same probe can be started again, both after a result and in the middle of a lookup. The
 * splitting of URLs into host and port is checked separately, without any network.
 */
#include "platform/engine/net/reachability_probe.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace engine {
namespace {

using Result = ReachabilityProbe::Result;

// A TCP socket bound to a free loopback port, listening when asked; closed at the end.
class LoopbackPort {
public:
    // The port is left at 0, which lets the system pick a free one; getsockname then reads back
    // which it was. Without listening the port stays reserved but refuses connections. The checks
    // are EXPECT because ASSERT returns from the function, which a constructor does not allow.
    explicit LoopbackPort(bool listening) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(_fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        socklen_t length = sizeof(address);
        ::getsockname(_fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        if (listening) {
            // The system completes the handshake for queued connections by itself, so a probe
            // succeeds although nothing calls accept.
            EXPECT_EQ(::listen(_fd.get(), SOMAXCONN), 0); // connections are never accepted
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api"; }

private:
    UniqueFd _fd;
    std::uint16_t _port = 0;
};

// Polls as a frame loop would, one poll per millisecond.
Result PollToTheEnd(ReachabilityProbe& probe) {
    // Gives up after 5000 polls, so a probe that hangs yields Probing and fails the comparison
    // instead of blocking the run.
    for (int frame = 0; frame < 5000 && probe.Poll() == Result::Probing; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return probe.result();
}

TEST(ReachabilityProbe, AListeningServerIsReachableAndABoundButClosedPortIsNot) {
    const LoopbackPort open(true);
    const LoopbackPort closed(false);
    ReachabilityProbe probe;
    probe.Start(open.Url());
    EXPECT_EQ(PollToTheEnd(probe), Result::Reachable);
    probe.Start(closed.Url());
    EXPECT_EQ(PollToTheEnd(probe), Result::NotReachable);
}

TEST(ReachabilityProbe, ANameIsLookedUp) {
    const LoopbackPort open(true);
    std::string url = open.Url();
    url.replace(url.find("127.0.0.1"), 9, "localhost");
    ReachabilityProbe probe;
    probe.Start(url);
    EXPECT_EQ(PollToTheEnd(probe), Result::Reachable);
}

TEST(ReachabilityProbe, AnUnknownNameOrNoHostIsNotReachable) {
    ReachabilityProbe probe;
    // The .invalid ending is reserved and never resolves, so this does not depend on the network.
    probe.Start("http://no-such-host.invalid/");
    EXPECT_EQ(PollToTheEnd(probe), Result::NotReachable);
    probe.Start("not a url");
    // Read without a poll: a URL without a host must be settled by Start itself.
    EXPECT_EQ(probe.result(), Result::NotReachable);
}

TEST(ReachabilityProbe, EndpointsOfAddresses) {
    // An empty host with port 0 stands for a URL that cannot be probed. 70000 is past the 16-bit
    // range, 12a is not a number, and "host:80" has no scheme. A missing port follows the scheme,
    // and user names and IPv6 brackets are stripped.
    struct Case {
        const char* url;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"https://api.example.com/v1", "api.example.com", 443},
        {"http://api.example.com", "api.example.com", 80},
        {"http://user@127.0.0.1:8080/x?y", "127.0.0.1", 8080},
        {"http://[::1]:9000/", "::1", 9000},
        {"http://host:0/", "", 0},
        {"http://host:70000/", "", 0},
        {"http://host:12a/", "", 0},
        {"host:80", "", 0},
    };
    for (const Case& c : cases) {
        const ReachabilityProbe::Endpoint endpoint = ReachabilityProbe::EndpointOf(c.url);
        EXPECT_EQ(endpoint.host, c.host) << c.url;
        EXPECT_EQ(endpoint.port, c.port) << c.url;
    }
}

// A restart drops the lookup under way (the sanitizer build sees a request freed while in use).
TEST(ReachabilityProbe, ARestartDropsTheLookupUnderWay) {
    const LoopbackPort open(true);
    // Repeated because how far the first lookup gets before the restart differs from run to run.
    for (int i = 0; i < 20; ++i) {
        ReachabilityProbe probe;
        probe.Start("http://localhost:1/");
        probe.Start(open.Url());
        EXPECT_EQ(PollToTheEnd(probe), Result::Reachable);
        // Left unfinished on purpose: the probe is destroyed at the end of the round with this
        // lookup still open.
        probe.Start("http://localhost:1/");
    }
}

} // namespace
} // namespace engine
