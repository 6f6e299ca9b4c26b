#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace engine {

// A file descriptor closed when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : _fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : _fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return _fd; }
    explicit operator bool() const { return _fd >= 0; }
    int Release();

private:
    int _fd = -1;
};

// The parts of a Unix stream socket that the deep-link listener and its senders share.
struct LocalSocket {
    // A non-blocking (when asked) stream socket, closed on exec so that started programs do not hold it.
    static UniqueFd Open(bool nonBlocking);
    // Connects `fd` to `path`: 0, or the errno of the failure (ENAMETOOLONG for a path a socket address
    // cannot hold).
    static int Connect(int fd, const std::filesystem::path& path);
    static int Bind(int fd, const std::filesystem::path& path);
    // The user id of the process at the other end of a connected socket.
    static std::optional<uid_t> PeerUid(int fd);
    static std::string ErrorText(int error);
};

} // namespace engine
