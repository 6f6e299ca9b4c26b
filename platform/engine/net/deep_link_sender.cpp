/*
 * Hands a link to an already running program over a local socket and reports the outcome. HandOver
 * connects, checks who owns the peer, sends the link, closes its sending side and waits for the
 * answer. NoListener means no connection was made; failures after that count as Refused.
 */
#include "platform/engine/net/deep_link_sender.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/local_socket.hpp"

#include <array>
#include <cerrno>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {
namespace {

// A send may take only part of the text, so the loop drops what went out and continues.
// MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that could end the
// process.
bool SendAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// The listener's answer line, read until it closes; empty when it sent none in time.
std::string AnswerOf(int fd) {
    std::string answer;
    std::array<char, 64> buffer{};
    for (;;) {
        const ssize_t count = recv(fd, buffer.data(), buffer.size(), 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Ends on close, error or timeout, and also once more than 64 bytes have arrived, so a
        // talkative peer cannot hold the loop.
        if (count <= 0 || answer.size() > buffer.size()) {
            return answer;
        }
        answer.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

} // namespace

DeepLinkHandover DeepLinkSender::HandOver(const std::filesystem::path& socket, std::string_view link) {
    const UniqueFd fd = LocalSocket::Open(false);
    if (const int error = LocalSocket::Connect(fd.get(), socket); error != 0) {
        // No socket file, or one nobody listens on, simply means no program is running, so neither
        // is logged.
        if (error != ENOENT && error != ECONNREFUSED) {
            Log::Warning("Cannot reach a running game at " + socket.string() + ": " +
                         LocalSocket::ErrorText(error));
        }
        return DeepLinkHandover::NoListener;
    }
    // Whoever listens there gets what the link carries: only a process of this user may.
    const std::optional<uid_t> peer = LocalSocket::PeerUid(fd.get());
    if (!peer || *peer != geteuid()) {
        Log::Error("The process listening at " + socket.string() +
                   " is not this user's; the link was not sent");
        return DeepLinkHandover::Refused;
    }
    // Set before the first transfer; each limit applies to a single blocking call, not to the
    // whole exchange.
    const timeval timeout{.tv_sec = ANSWER_TIMEOUT.count(), .tv_usec = 0};
    setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    // Shutting down the sending side marks the end of the link. Without it the listener would keep
    // waiting for more while this side waits for its answer.
    if (!SendAll(fd.get(), link) || shutdown(fd.get(), SHUT_WR) != 0) {
        Log::Error("The link could not be sent to the running game: " + LocalSocket::ErrorText(errno));
        return DeepLinkHandover::Refused;
    }
    const std::string answer = AnswerOf(fd.get());
    // The newline is part of the match, so a cut-off "ok" does not count as delivered.
    if (answer == "ok\n") {
        return DeepLinkHandover::Delivered;
    }
    Log::Error(answer.empty() ? "The running game did not answer in time"
                              : "The running game refused the link");
    return DeepLinkHandover::Refused;
}

} // namespace engine
