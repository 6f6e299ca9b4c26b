/*
 * Works out the data folder from two environment values, trying the XDG one first and falling back
 * to the home folder. The two-argument overload decides from its arguments alone; the other feeds
 * it the process environment and adds the warning.
 */
#include "platform/engine/storage/data_dirs.hpp"

#include "platform/engine/base/log.hpp"

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

std::optional<std::filesystem::path> Absolute(const char* value) {
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? std::optional(std::move(path)) : std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> DataDirs::DataFolder(const char* xdgDataHome, const char* home) {
    // With "data" and "/home/u" the first value is relative and skipped, giving
    // "/home/u/.local/share/breezeway".
    if (std::optional<std::filesystem::path> dataHome = Absolute(xdgDataHome)) {
        return *dataHome / "breezeway";
    }
    if (std::optional<std::filesystem::path> homeFolder = Absolute(home)) {
        return *homeFolder / ".local" / "share" / "breezeway";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirs::DataFolder() {
    std::optional<std::filesystem::path> folder =
        DataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    static std::atomic<bool> s_told = false;
    // The exchange lets just one caller log, even when several threads get here together.
    if (!folder && !s_told.exchange(true)) {
        Log::Warning("No data folder (neither XDG_DATA_HOME nor HOME is an absolute path): what BreezeWay "
                     "stores is kept in memory for this run");
    }
    return folder;
}

} // namespace engine
