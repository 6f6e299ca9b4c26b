#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace engine {

enum class DeepLinkHandover {
    Delivered,  // the listener took the link
    NoListener, // nobody listens at the socket
    Refused,    // the listener refused it, did not answer in time, or is another user's
};

// Hands `link` to the DeepLinkListener at `socket`, for a program that hands a link on and ends: it waits
// up to ANSWER_TIMEOUT for the listener's next frame. A listener of another user is never sent the link.
class DeepLinkSender {
public:
    static constexpr std::chrono::seconds ANSWER_TIMEOUT{5};

    static DeepLinkHandover HandOver(const std::filesystem::path& socket, std::string_view link);
};

} // namespace engine
