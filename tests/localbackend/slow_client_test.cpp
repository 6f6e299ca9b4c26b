#include "tests/localbackend/backend_fixture.hpp"

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bw::test {
namespace {

using namespace std::chrono_literals;

constexpr int WORKERS = 4;

// A loopback connection the test writes raw bytes to; a refused write is ignored, as the server may
// already have dropped the connection.
class RawConnection {
public:
    explicit RawConnection(int port) : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~RawConnection() { ::close(_socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Send(const std::string& bytes) const { ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    int _socket;
};

// Few workers and short time-outs, so that slow clients take every worker at once.
class SlowClientTest : public BackendFixture {
    void Configure(LocalBackendOptions& options) override {
        options.threadCount = WORKERS;
        options.timeouts = {.keepAlive = 300ms, .read = 500ms, .write = 500ms};
    }
};

TEST_F(SlowClientTest, SlowClientsLoseTheirWorkers) {
    struct Case {
        const char* name;
        std::string start;
        // Sent a byte at a time, far faster than any time-out, for as long as the test waits.
        std::string trickle;
    };
    const std::vector<Case> cases{
        {"silent", "", ""},
        {"trickling header", "GET /api/games/ HTTP/1.1\r\nX-Slow: ", "a"},
        {"trickling body", "POST /api/users/exist HTTP/1.1\r\nContent-Length: 60000\r\n\r\n", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the slow connections, so that they are closed before it is waited for.
        std::future<int> answered;
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < 2 * WORKERS; ++i) {
            slow.push_back(std::make_unique<RawConnection>(_backend->Port()));
            slow.back()->Send(c.start);
        }
        answered = std::async(std::launch::async, [&] {
            httplib::Client client("127.0.0.1", _backend->Port());
            client.set_read_timeout(60s);
            const auto result = client.Get("/api/games/", {{"X-API-KEY", ApiKey()}});
            return result ? result->status : 0;
        });
        // A bound far above the time-outs: only a worker held for good can reach it.
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (answered.wait_for(20ms) != std::future_status::ready &&
               std::chrono::steady_clock::now() < giveUp) {
            for (const auto& connection : slow) {
                connection->Send(c.trickle);
            }
        }
        ASSERT_TRUE(answered.wait_for(0s) == std::future_status::ready) << "no answer within 30 s";
        EXPECT_EQ(answered.get(), 200);
    }
}

} // namespace
} // namespace bw::test
