/*
 * Finds, writes and reads the JSON file that passes a game the URLs and keys it needs for this
 * backend. The path functions share one sign for "no file": an empty path. The writer and the
 * reader must agree on the same four key names, and the reader accepts a file only when all four
 * hold non-empty text, so a key added to one side has to be added to the other.
 */
#include "localbackend/environment_file.hpp"

#include "platform/engine/storage/data_dirs.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {

std::filesystem::path DefaultDatabaseFile() {
    const std::optional<std::filesystem::path> folder = engine::DataDirs::DataFolder();
    return folder ? *folder / "zarvo-local.sqlite" : std::filesystem::path();
}

std::filesystem::path DefaultEnvironmentFile() {
    const std::optional<std::filesystem::path> folder = engine::DataDirs::DataFolder();
    return folder ? *folder / "environments" / "local.json" : std::filesystem::path();
}

std::filesystem::path ChosenEnvironmentFile(const std::filesystem::path& given) {
    if (!given.empty()) {
        return given;
    }
    // getenv gives null for an unset variable, and a path cannot be built from null. A variable
    // set to nothing yields the same empty path as an unset one.
    const char* named = std::getenv("BW_LOCAL_SETTINGS");
    return named != nullptr ? std::filesystem::path(named) : std::filesystem::path();
}

void WriteEnvironmentFile(const std::filesystem::path& file, const EnvironmentSettings& settings) {
    // A bare name such as "local.json" has no parent, so there is no folder to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    const std::string text = nlohmann::json{{"baseUrl", settings.baseUrl},
                                            {"apiKey", settings.apiKey},
                                            {"encryptionKey", settings.encryptionKey},
                                            {"immutableXUrl", settings.immutableXUrl}}
                                 .dump(2) +
                             "\n";
    // Created 0600, and narrowed to 0600 when it existed with wider rights, before anything is written.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        // Copied before close, which may overwrite errno and lose the real reason.
        const std::string reason = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot write " + file.string() + ": " + reason);
    }
    // A short write counts as a failure, and so does a failing close, as some file systems report
    // write errors only there.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::optional<EnvironmentSettings> ReadEnvironmentFile(const std::filesystem::path& file,
                                                       std::string& error) {
    std::ifstream stream(file);
    if (!stream) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // With exceptions off, broken JSON becomes a discarded value, which is not an object and so
    // takes the same error path as a top-level array.
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (!json.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    EnvironmentSettings settings;
    // The targets are pointers, so the loop fills `settings` even though the pairs are copies. The
    // first bad key ends the read: with a good "baseUrl" and an empty "apiKey", the error names
    // "apiKey".
    for (auto [key, target] : {std::pair{"baseUrl", &settings.baseUrl}, std::pair{"apiKey", &settings.apiKey},
                               std::pair{"encryptionKey", &settings.encryptionKey},
                               std::pair{"immutableXUrl", &settings.immutableXUrl}}) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
            error = file.string() + " has no \"" + key + "\"";
            return std::nullopt;
        }
        *target = found->get<std::string>();
    }
    return settings;
}

} // namespace bw
