#pragma once

#include "platform/engine/core/frame_service.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The links that other processes of this user hand to the running application, over a local socket: each
// one goes to Application::ActivateDeepLink on the main thread, as the frame loop steps this service.
//
// A sender writes the link, shuts its side down and reads one answer line, "ok" or "refused". Only peers
// of this user are served, and only texts that IsLink accepts.
class DeepLinkListener final : public FrameService {
public:
    static constexpr std::size_t MAX_LINK_BYTES = 16 * 1024;
    // Connections read at the same time; more wait in the socket's backlog.
    static constexpr std::size_t MAX_PENDING = 8;
    // A sender that has not finished its link by then is dropped.
    static constexpr std::chrono::milliseconds READ_TIMEOUT{2000};

    // `text` starts with `scheme` and "://", holds printable ASCII only and is at most MAX_LINK_BYTES long.
    static bool IsLink(std::string_view text, std::string_view scheme);

    // Listens at `socket` for links of `scheme`. The socket's folder is made (0700) when missing and must
    // be this user's alone; a socket file that no process listens at any more is taken over. None, with a
    // log line, when another process listens there or the socket cannot be made.
    static std::unique_ptr<DeepLinkListener> Listen(const std::filesystem::path& socket, std::string scheme);

    DeepLinkListener(const DeepLinkListener&) = delete;
    DeepLinkListener& operator=(const DeepLinkListener&) = delete;
    ~DeepLinkListener() override;

    // Accepts the waiting senders, reads what they sent so far and hands out each complete link. Never
    // waits.
    void Poll();
    void StepFrame(const FrameTime& time) override;

    const std::filesystem::path& socket() const { return _socket; }

private:
    struct Sender {
        int fd = -1;
        std::string text;
        std::chrono::steady_clock::time_point deadline;
    };

    DeepLinkListener(int fd, std::filesystem::path socket, std::string scheme)
        : _fd(fd), _socket(std::move(socket)), _scheme(std::move(scheme)) {}

    void AcceptWaiting();
    // True when the sender is done with (answered or dropped); an accepted link joins `links`.
    bool Read(Sender& sender, std::vector<std::string>& links);
    bool Finish(Sender& sender, std::vector<std::string>& links);

    int _fd;
    std::filesystem::path _socket;
    std::string _scheme;
    std::vector<Sender> _senders;
};

} // namespace engine
