/*
 * Chooses the socket path that the listening game and a process with a link to hand over each work
 * out for themselves, so the two meet only when their environment and effective user lead to the
 * same path.
 */
#include "app/breezeway/link_socket.hpp"

#include "platform/engine/storage/data_dirs.hpp"

#include <cstdlib>
#include <sys/un.h>
#include <unistd.h>

namespace bw {
namespace {

constexpr const char* FILE_NAME = "deeplink.sock";

// Null, empty and relative text all count as not given. A relative path would mean a different
// file in each process's working directory.
std::optional<std::filesystem::path> Absolute(const char* text) {
    if (text == nullptr || *text != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(text);
}

// Strictly less, because the terminating null needs a byte too: with the 108 bytes of sun_path on
// Linux, 107 characters fit and 108 do not.
bool FitsASocket(const std::filesystem::path& path) {
    return path.string().size() < sizeof(sockaddr_un::sun_path);
}

} // namespace

std::filesystem::path LinkSocket::Path(const char* given, const char* xdgRuntimeDir,
                                       const std::optional<std::filesystem::path>& dataFolder, uid_t uid) {
    if (const std::optional<std::filesystem::path> path = Absolute(given)) {
        return *path;
    }
    if (const std::optional<std::filesystem::path> runtime = Absolute(xdgRuntimeDir)) {
        return *runtime / "breezeway" / FILE_NAME;
    }
    if (dataFolder && FitsASocket(*dataFolder / "run" / FILE_NAME)) {
        return *dataFolder / "run" / FILE_NAME;
    }
    return std::filesystem::path("/tmp") / ("breezeway-" + std::to_string(uid)) / FILE_NAME;
}

std::filesystem::path LinkSocket::Path() {
    const char* given = std::getenv(PATH_VARIABLE);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The data folder is asked only when needed: without one it logs that data stay in memory.
    const std::optional<std::filesystem::path> data =
        Absolute(given) || Absolute(runtime) ? std::nullopt : engine::DataDirs::DataFolder();
    return Path(given, runtime, data, geteuid());
}

std::optional<std::filesystem::path> LinkSocket::Given() {
    return Absolute(std::getenv(PATH_VARIABLE));
}

} // namespace bw
