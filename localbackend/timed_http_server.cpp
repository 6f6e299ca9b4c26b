#include "localbackend/timed_http_server.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bw {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The longest single wait, so that a stopping server is noticed soon.
constexpr milliseconds WAIT_SLICE{50};

using SocketName = int (*)(int, sockaddr*, socklen_t*);

void DescribeEndpoint(SocketName name, socket_t socket, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (name(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host.data(), host.size(),
                      service.data(), service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        std::from_chars(service.data(), service.data() + std::strlen(service.data()), port);
    }
}

// A connection's socket as the library reads and writes it, every wait cut short at the deadline of
// the request in hand. Reads are buffered: the library reads the request line and headers a byte at
// a time.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t socket, const std::atomic<socket_t>& listener, const ConnectionTimeouts& timeouts)
        : _socket(socket), _listener(listener), _timeouts(timeouts) {}

    // Waits for the first byte of the next request and starts its clocks; false once the connection
    // is closed, idle past its keep-alive time or late with a request or answer, or the server stops.
    bool NextRequest() {
        if (_abandoned || _listener == INVALID_SOCKET ||
            (_begin == _end && !Wait(POLLIN, Clock::now() + _timeouts.keepAlive))) {
            return false;
        }
        _readDeadline = Clock::now() + _timeouts.read;
        _writeDeadline.reset();
        return true;
    }

    bool is_readable() const override { return _begin < _end || Wait(POLLIN, _readDeadline); }
    bool is_writable() const override { return Wait(POLLOUT, WriteDeadline()); }

    ssize_t read(char* data, size_t size) override {
        if (_begin == _end) {
            const ssize_t received = Transfer(POLLIN, _readDeadline, [&] {
                return ::recv(_socket, _buffer.data(), _buffer.size(), MSG_DONTWAIT);
            });
            if (received <= 0) {
                return received;
            }
            _begin = 0;
            _end = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, _end - _begin);
        std::memcpy(data, _buffer.data() + _begin, count);
        _begin += count;
        return static_cast<ssize_t>(count);
    }

    // Sends what the socket takes now; the library calls again for the rest.
    ssize_t write(const char* data, size_t size) override {
        return Transfer(POLLOUT, WriteDeadline(),
                        [&] { return ::send(_socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT); });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        DescribeEndpoint(::getpeername, _socket, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        DescribeEndpoint(::getsockname, _socket, ip, port);
    }
    socket_t socket() const override { return _socket; }

private:
    // The answer's clock starts with its first byte, so the handler's own time is not counted.
    Clock::time_point WriteDeadline() const {
        if (!_writeDeadline) {
            _writeDeadline = Clock::now() + _timeouts.write;
        }
        return *_writeDeadline;
    }

    // True once the socket is ready for events; false at the deadline or when the server stops.
    bool Wait(short events, Clock::time_point deadline) const {
        pollfd entry{_socket, events, 0};
        for (;;) {
            const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
            const int ready =
                ::poll(&entry, 1, static_cast<int>(std::clamp(left, milliseconds(0), WAIT_SLICE).count()));
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (ready == 0 && (left <= milliseconds(0) || _listener == INVALID_SOCKET)) {
                _abandoned = true;
                return false;
            }
        }
    }

    template <typename Io>
    ssize_t Transfer(short events, Clock::time_point deadline, Io io) const {
        for (;;) {
            if (!Wait(events, deadline)) {
                return -1;
            }
            const ssize_t done = io();
            if (done >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                return done;
            }
        }
    }

    socket_t _socket;
    const std::atomic<socket_t>& _listener;
    ConnectionTimeouts _timeouts;
    std::array<char, 4096> _buffer{};
    std::size_t _begin = 0;
    std::size_t _end = 0;
    Clock::time_point _readDeadline;
    mutable std::optional<Clock::time_point> _writeDeadline;
    mutable bool _abandoned = false;
};

} // namespace

bool TimedHttpServer::process_and_close_socket(socket_t socket) {
    DeadlineStream stream(socket, svr_sock_, _timeouts);
    bool served = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && stream.NextRequest(); --left) {
        bool closed = false;
        served = process_request(stream, left == 1, closed, nullptr);
        if (!served || closed) {
            break;
        }
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
}

} // namespace bw
