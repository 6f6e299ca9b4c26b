#include "platform/engine/net/deep_link_listener.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/input/link_for_log.hpp"
#include "platform/engine/net/local_socket.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int BACKLOG = 16;

// The socket's folder, made when missing; false (with the reason) unless it is a real folder of this user
// that nobody else may enter, so no one else can put a socket of theirs in its place.
bool PrivateFolder(const std::filesystem::path& folder, std::string& reason) {
    std::error_code ignored; // a missing parent shows as mkdir's failure
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = "cannot make " + folder.string() + ": " + LocalSocket::ErrorText(errno);
        return false;
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        reason = folder.string() + " is not a folder";
        return false;
    }
    if (info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        reason = folder.string() + " is not this user's alone (it must be owned by the user, mode 0700)";
        return false;
    }
    return true;
}

// Clears the way for a new socket at `path`: false (with the reason) when a process listens there or the
// file is something else than a socket.
bool TakeOverStaleSocket(const std::filesystem::path& path, std::string& reason) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return true;
    }
    if (!S_ISSOCK(info.st_mode)) {
        reason = path.string() + " exists and is not a socket";
        return false;
    }
    const UniqueFd probe = LocalSocket::Open(false);
    const int error = LocalSocket::Connect(probe.get(), path);
    if (error == 0) {
        reason = "another process listens at " + path.string();
        return false;
    }
    if (error != ECONNREFUSED || unlink(path.c_str()) != 0) {
        reason = "cannot take over " + path.string() + ": " + LocalSocket::ErrorText(error);
        return false;
    }
    Log::Message("The link socket " + path.string() + " was left by a program that ended; taken over");
    return true;
}

void Answer(int fd, std::string_view line) {
    // The sender may be gone already; what it misses it reports itself.
    [[maybe_unused]] const ssize_t written = send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

bool DeepLinkListener::IsLink(std::string_view text, std::string_view scheme) {
    const std::size_t prefix = scheme.size() + 3;
    if (text.size() <= prefix || text.size() > MAX_LINK_BYTES || text.substr(0, scheme.size()) != scheme ||
        text.substr(scheme.size(), 3) != "://") {
        return false;
    }
    for (const char c : text) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::unique_ptr<DeepLinkListener> DeepLinkListener::Listen(const std::filesystem::path& socket,
                                                           std::string scheme) {
    std::string reason;
    if (!PrivateFolder(socket.parent_path(), reason) || !TakeOverStaleSocket(socket, reason)) {
        Log::Warning("Not listening for " + scheme + ":// links: " + reason);
        return nullptr;
    }
    UniqueFd fd = LocalSocket::Open(true);
    int error = LocalSocket::Bind(fd.get(), socket);
    // The folder admits nobody else, so the file's rights can be narrowed right after it appears.
    if (error == 0 && (chmod(socket.c_str(), 0600) != 0 || listen(fd.get(), BACKLOG) != 0)) {
        error = errno;
        unlink(socket.c_str());
    }
    if (error != 0) {
        Log::Warning("Not listening for " + scheme + ":// links at " + socket.string() + ": " +
                     LocalSocket::ErrorText(error));
        return nullptr;
    }
    Log::Message("Listening for " + scheme + ":// links at " + socket.string());
    return std::unique_ptr<DeepLinkListener>(new DeepLinkListener(fd.Release(), socket, std::move(scheme)));
}

DeepLinkListener::~DeepLinkListener() {
    for (const Sender& sender : _senders) {
        close(sender.fd);
    }
    close(_fd);
    unlink(_socket.c_str());
}

void DeepLinkListener::StepFrame(const FrameTime& /*time*/) {
    Poll();
}

void DeepLinkListener::Poll() {
    AcceptWaiting();
    std::vector<std::string> links;
    std::erase_if(_senders, [&](Sender& sender) { return Read(sender, links); });
    // Handed out once the senders are settled, so a handler never runs while the list changes.
    for (const std::string& link : links) {
        Log::Message("A running program handed over the link " + LinkForLog(link));
        Application::ActivateDeepLink(link);
    }
}

void DeepLinkListener::AcceptWaiting() {
    while (_senders.size() < MAX_PENDING) {
        const int fd = accept4(_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        const std::optional<uid_t> peer = LocalSocket::PeerUid(fd);
        if (!peer || *peer != geteuid()) {
            Log::Warning("A link from another user's process was refused");
            close(fd);
            continue;
        }
        _senders.push_back({fd, {}, std::chrono::steady_clock::now() + READ_TIMEOUT});
    }
}

bool DeepLinkListener::Read(Sender& sender, std::vector<std::string>& links) {
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = recv(sender.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (count == 0) {
            return Finish(sender, links);
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                close(sender.fd);
                return true;
            }
            break;
        }
        sender.text.append(buffer.data(), static_cast<std::size_t>(count));
        if (sender.text.size() > MAX_LINK_BYTES) {
            return Finish(sender, links);
        }
    }
    if (std::chrono::steady_clock::now() >= sender.deadline) {
        Log::Warning("A link sender sent nothing complete in time and was dropped");
        close(sender.fd);
        return true;
    }
    return false;
}

bool DeepLinkListener::Finish(Sender& sender, std::vector<std::string>& links) {
    const bool accepted = IsLink(sender.text, _scheme);
    Answer(sender.fd, accepted ? "ok\n" : "refused\n");
    close(sender.fd);
    if (accepted) {
        links.push_back(std::move(sender.text));
    } else if (!sender.text.empty()) { // an empty one is a program checking that this one runs
        Log::Warning("A handed-over link was refused: only " + _scheme + ":// links of at most " +
                     std::to_string(MAX_LINK_BYTES) + " printable characters are taken");
    }
    return true;
}

} // namespace engine
