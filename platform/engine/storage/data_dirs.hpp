#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where BreezeWay keeps what it stores, by the XDG base-directory rules. The prefs store, the local
// backend and its settings file all ask here.
class DataDirs {
public:
    // $XDG_DATA_HOME/breezeway, else $HOME/.local/share/breezeway. An unset, empty or relative value
    // counts as absent (a relative path would land in whatever folder the program runs from); none when
    // neither names an absolute folder, and the caller keeps its data in memory.
    static std::optional<std::filesystem::path> DataFolder(const char* xdgDataHome, const char* home);
    // DataFolder of the process environment. Without one it logs, once per run, that data stay in memory.
    static std::optional<std::filesystem::path> DataFolder();
};

} // namespace engine
