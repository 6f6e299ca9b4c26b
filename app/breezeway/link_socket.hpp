#pragma once

#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace bw {

// Where the game listens for the links of its scheme ("zarvo://"), and where a second `breezeway LINK`
// hands them over.
class LinkSocket {
public:
    static constexpr const char* SCHEME = "zarvo";
    // A socket of a run's own (tests, headless runs): an absolute path.
    static constexpr const char* PATH_VARIABLE = "BW_DEEPLINK_SOCKET";

    // `given` (the variable) when absolute; else $XDG_RUNTIME_DIR/breezeway/deeplink.sock when that is
    // absolute; else deeplink.sock in the folder "run" of the data folder; else (no data folder, or a
    // path too long for a socket) /tmp/breezeway-<uid>/deeplink.sock.
    static std::filesystem::path Path(const char* given, const char* xdgRuntimeDir,
                                      const std::optional<std::filesystem::path>& dataFolder, uid_t uid);
    // Path of this process's environment and user.
    static std::filesystem::path Path();
    // The socket of a run's own, when the variable names one.
    static std::optional<std::filesystem::path> Given();
};

} // namespace bw
