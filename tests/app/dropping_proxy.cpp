/*
 * Runs the proxy on threads: one accepts clients and starts a further thread per connection, which
 * copies bytes between the client and its own connection to the server. What a client sends is
 * checked before it is forwarded, and a refused read closes both sockets. The counters are atomic
 * because the connection threads change them while the test reads them.
 */
#include "tests/app/dropping_proxy.hpp"

#include <arpa/inet.h>
#include <array>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace bw::test {
namespace {

// Threads look at the stop flag this often while nothing happens.
constexpr int POLL_MS = 50;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and by default
        // end the test process. send() may take fewer bytes than given, hence the loop.
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

} // namespace

DroppingProxy::DroppingProxy(int serverPort, std::string requestStart, int dropCount)
    : _serverPort(serverPort), _requestStart(std::move(requestStart)), _dropCount(dropCount) {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname() reads back below.
    sockaddr_in address = Loopback(0);
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 16) != 0) {
        throw std::runtime_error("the proxy cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { Accept(); });
}

DroppingProxy::~DroppingProxy() {
    _stopping = true;
    // The acceptor is the one thread that adds to `_connections`, so once it is joined the list
    // can no longer grow while its threads are joined.
    _acceptor.join();
    close(_listener);
    const std::lock_guard lock(_mutex);
    for (std::thread& connection : _connections) {
        connection.join();
    }
}

void DroppingProxy::Accept() {
    while (!_stopping) {
        pollfd watch{_listener, POLLIN, 0};
        if (poll(&watch, 1, POLL_MS) <= 0) {
            continue;
        }
        const int client = accept(_listener, nullptr, nullptr);
        if (client >= 0) {
            const std::lock_guard lock(_mutex);
            _connections.emplace_back([this, client] { Pipe(client); });
        }
    }
}

bool DroppingProxy::Passes(const char* data, std::size_t size) {
    // A client sends its next request once the last was answered, so a request starts a read.
    if (!std::string_view(data, size).starts_with(_requestStart)) {
        return true;
    }
    // A failed exchange reloads `dropped`, so two connections cannot take the same drop. With
    // `_dropCount` 2 the counter goes 0, 1, 2, and the third matching request leaves the loop and
    // passes.
    for (int dropped = _dropped; dropped < _dropCount;) {
        if (_dropped.compare_exchange_weak(dropped, dropped + 1)) {
            return false;
        }
    }
    ++_passed;
    return true;
}

void DroppingProxy::Pipe(int client) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(_serverPort);
    if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        std::array<pollfd, 2> watched{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
        std::array<char, 16384> buffer{};
        bool open = true;
        while (open && !_stopping) {
            if (poll(watched.data(), watched.size(), POLL_MS) <= 0) {
                continue;
            }
            for (std::size_t from = 0; from < 2 && open; ++from) {
                // Hang-ups and errors are read too: recv() gives 0 or -1 once no data is left,
                // which ends the connection.
                if ((watched[from].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    continue;
                }
                const ssize_t count = recv(watched[from].fd, buffer.data(), buffer.size(), 0);
                const auto size = static_cast<std::size_t>(std::max<ssize_t>(count, 0));
                // Passes() must come before SendAll(), so that a dropped request sends nothing on.
                // Index 1 is the server, whose answers skip the check.
                open = count > 0 && (from == 1 || Passes(buffer.data(), size)) &&
                       SendAll(watched[1 - from].fd, buffer.data(), size);
            }
        }
    }
    if (server >= 0) {
        close(server);
    }
    close(client);
}

} // namespace bw::test
