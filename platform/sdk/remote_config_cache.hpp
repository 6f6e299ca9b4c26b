#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform_sdk {

// The remote values last fetched, kept in a file beside the event queue so that a start without the
// backend acts on them rather than on the defaults. Like the queue, the file is its owner's only.
class RemoteConfigCache {
public:
    explicit RemoteConfigCache(std::filesystem::path file) : _file(std::move(file)) {}

    // The stored values; none when nothing was stored yet, or (with a log line) when the file is damaged.
    std::map<std::string, std::string> Load() const;
    // A failure to store is logged; the values still hold for this run.
    void Save(const std::map<std::string, std::string>& values) const;

private:
    std::filesystem::path _file;
};

} // namespace platform_sdk
