/*
 * Finds out whether the host of a URL accepts a TCP connection, step by step through repeated
 * calls to Poll. Start reads host and port, then connects to a numeric address at once or begins
 * an asynchronous lookup. After that, LookedUp collects the addresses, ConnectNext begins a
 * connection, and Connected checks it and goes on to the next address if it failed. One deadline
 * covers lookup and connections together, and Stop frees the socket and the lookup once the result
 * stands.
 */
#include "platform/engine/net/reachability_probe.hpp"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace engine {

// One asynchronous name lookup and the addresses it gave, tried in order.
struct ReachabilityProbe::Lookup {
    std::string host;
    std::string port;
    addrinfo hints{};
    gaicb request{};
    addrinfo* next = nullptr;
    bool pending = false;

    Lookup(std::string hostName, std::uint16_t portNumber)
        : host(std::move(hostName)), port(std::to_string(portNumber)) {
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        // The request points into this object's own strings and hints, so a Lookup must stay where
        // it was built; Start keeps it on the heap.
        request.ar_name = host.c_str();
        request.ar_service = port.c_str();
        request.ar_request = &hints;
    }
    // A lookup still running owns the request: it is cancelled, or waited for when the resolver has it.
    ~Lookup() {
        if (pending && gai_cancel(&request) == EAI_NOTCANCELED) {
            const gaicb* list[] = {&request};
            while (gai_error(&request) == EAI_INPROGRESS) {
                gai_suspend(list, 1, nullptr);
            }
        }
        if (request.ar_result != nullptr) {
            freeaddrinfo(request.ar_result);
        }
    }
};

ReachabilityProbe::ReachabilityProbe() = default;
ReachabilityProbe::~ReachabilityProbe() = default;

// An empty host means the URL could not be used. The authority "user@host:8443" gives "host" and
// 8443; without a port it is 443 for https and 80 for other schemes.
ReachabilityProbe::Endpoint ReachabilityProbe::EndpointOf(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return {};
    }
    const std::string_view scheme = url.substr(0, schemeEnd);
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    Endpoint endpoint;
    endpoint.port = scheme == "https" ? 443 : 80;
    std::string_view portText;
    // Brackets enclose an IPv6 address, whose colons must not be taken for the port: "[::1]:8080"
    // gives "::1" and ":8080".
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        endpoint.host = authority.substr(1, close - 1);
        portText = authority.substr(close + 1);
    } else {
        const std::size_t colon = authority.find(':');
        endpoint.host = authority.substr(0, colon);
        portText = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
    }
    // portText still has its colon here. The number must fill the rest and fit 16 bits, so ":",
    // ":80x", ":0" and ":70000" are refused.
    if (!portText.empty()) {
        std::uint16_t port = 0;
        const auto [end, error] =
            std::from_chars(portText.data() + 1, portText.data() + portText.size(), port);
        if (!portText.starts_with(':') || error != std::errc{} || end != portText.data() + portText.size() ||
            port == 0) {
            return {};
        }
        endpoint.port = port;
    }
    return endpoint;
}

// Leaves _result alone, so it can be called once the outcome is known.
void ReachabilityProbe::Stop() {
    _fd = UniqueFd();
    _lookup.reset();
}

void ReachabilityProbe::Start(std::string_view url) {
    Stop();
    Endpoint endpoint = EndpointOf(url);
    if (endpoint.host.empty()) {
        _result = Result::NotReachable;
        return;
    }
    _deadline = std::chrono::steady_clock::now() + TIMEOUT;
    _lookup = std::make_unique<Lookup>(std::move(endpoint.host), endpoint.port);
    _result = Result::Probing;
    // An address needs no lookup: it is read at once, which never waits.
    addrinfo numeric = _lookup->hints;
    numeric.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    if (getaddrinfo(_lookup->host.c_str(), _lookup->port.c_str(), &numeric, &_lookup->request.ar_result) ==
        0) {
        _lookup->next = _lookup->request.ar_result;
        ConnectNext();
        // Poll returns a settled result without calling Stop, so an outcome reached here is
        // cleaned up here.
        if (_result != Result::Probing) {
            Stop();
        }
        return;
    }
    gaicb* list[] = {&_lookup->request};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) {
        Stop();
        _result = Result::NotReachable;
        return;
    }
    _lookup->pending = true;
}

ReachabilityProbe::Result ReachabilityProbe::Poll() {
    if (_result != Result::Probing) {
        return _result;
    }
    if (_lookup->pending) {
        LookedUp();
    } else {
        Connected();
    }
    // Tested after the step, so a connection found ready in the same call still counts as
    // reachable.
    if (_result == Result::Probing && std::chrono::steady_clock::now() >= _deadline) {
        _result = Result::NotReachable;
    }
    if (_result != Result::Probing) {
        Stop();
    }
    return _result;
}

void ReachabilityProbe::LookedUp() {
    const int state = gai_error(&_lookup->request);
    if (state == EAI_INPROGRESS) {
        return;
    }
    _lookup->pending = false;
    if (state != 0) {
        _result = Result::NotReachable;
        return;
    }
    _lookup->next = _lookup->request.ar_result;
    ConnectNext();
}

// Returns with `next` still at the address being connected, so that Connected can step past it on
// failure. Assigning _fd closes the socket of the previous attempt. Running out of addresses gives
// NotReachable.
void ReachabilityProbe::ConnectNext() {
    for (; _lookup->next != nullptr; _lookup->next = _lookup->next->ai_next) {
        const addrinfo& address = *_lookup->next;
        _fd = UniqueFd(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address.ai_protocol));
        if (!_fd) {
            continue;
        }
        if (::connect(_fd.get(), address.ai_addr, address.ai_addrlen) == 0) {
            _result = Result::Reachable;
            return;
        }
        if (errno == EINPROGRESS) {
            return;
        }
    }
    _fd = UniqueFd();
    _result = Result::NotReachable;
}

void ReachabilityProbe::Connected() {
    pollfd watched{_fd.get(), POLLOUT, 0};
    // The zero timeout makes this a mere check; an answer of 0 means the connection is still under
    // way.
    if (::poll(&watched, 1, 0) == 0) {
        return;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    // A socket also becomes ready when its connection failed, so SO_ERROR tells the two apart.
    if (::getsockopt(_fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
        _result = Result::Reachable;
        return;
    }
    _lookup->next = _lookup->next->ai_next;
    ConnectNext();
}

} // namespace engine
