/*
 * Wraps the Unix socket calls for both ends of a local connection. WithAddress builds the address
 * for Connect and Bind and turns the outcome into 0 or an errno value, which ErrorText can put
 * into words. UniqueFd owns a descriptor, while the LocalSocket calls that take a plain fd just
 * borrow it.
 */
#include "platform/engine/net/local_socket.hpp"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace engine {
namespace {

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // Staying below the array size leaves room for the terminating null that the copy includes.
    if (text.empty() || text.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

template <class Call>
int WithAddress(const std::filesystem::path& path, Call call) {
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) {
        // An empty path gives this error too, as AddressOf refuses it the same way.
        return ENAMETOOLONG;
    }
    return call(reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0 ? 0 : errno;
}

} // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        // `old` closes the previous descriptor at the end of this block.
        UniqueFd old(Release());
        _fd = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (_fd >= 0) {
        close(_fd);
    }
}

// The caller takes over closing the descriptor; -1 stops the destructor from doing it.
int UniqueFd::Release() {
    const int fd = _fd;
    _fd = -1;
    return fd;
}

UniqueFd LocalSocket::Open(bool nonBlocking) {
    return UniqueFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0));
}

int LocalSocket::Connect(int fd, const std::filesystem::path& path) {
    return WithAddress(path, [fd](const sockaddr* address, socklen_t size) {
        int result = 0;
        do {
            result = connect(fd, address, size);
        } while (result != 0 && errno == EINTR);
        return result;
    });
}

int LocalSocket::Bind(int fd, const std::filesystem::path& path) {
    return WithAddress(path,
                       [fd](const sockaddr* address, socklen_t size) { return bind(fd, address, size); });
}

std::optional<uid_t> LocalSocket::PeerUid(int fd) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

std::string LocalSocket::ErrorText(int error) {
    return error == ENAMETOOLONG ? "the path is too long for a socket" : std::strerror(error);
}

} // namespace engine
