#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bw::test {

// A TCP proxy on 127.0.0.1 in front of a server on another loopback port: it passes each connection's bytes
// both ways, except that the first `dropCount` requests whose request line begins with `requestStart`
// ("PATCH /api/") lose their connection before any of them reaches the server, as on a network that drops
// connections for a while.
class DroppingProxy {
public:
    DroppingProxy(int serverPort, std::string requestStart, int dropCount = 1);
    ~DroppingProxy();
    DroppingProxy(const DroppingProxy&) = delete;
    DroppingProxy& operator=(const DroppingProxy&) = delete;

    int Port() const { return _port; }
    // Requests so beginning: dropped, and passed to the server.
    int Dropped() const { return _dropped; }
    int Passed() const { return _passed; }

private:
    void Accept();
    void Pipe(int client);
    // What the client sent next: whether it goes on to the server.
    bool Passes(const char* data, std::size_t size);

    int _serverPort;
    std::string _requestStart;
    int _dropCount;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::atomic<int> _dropped = 0;
    std::atomic<int> _passed = 0;
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
};

} // namespace bw::test
