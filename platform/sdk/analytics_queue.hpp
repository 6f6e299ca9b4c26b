#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform_sdk {

// The product-analytics SDK's own SQLite file: the events waiting for the collector, oldest first, and
// the installation's user id. A file that cannot be opened is logged and the queue lives in memory.
class AnalyticsQueue {
public:
    struct Entry {
        std::int64_t seq = 0;
        std::string body; // the event as the collector receives it (JSON)
    };

    // None: in memory for this run.
    explicit AnalyticsQueue(const std::optional<std::filesystem::path>& file);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    void Push(const std::string& body);
    std::vector<Entry> Oldest(std::size_t limit) const;
    // Drops the entries up to and including `lastSeq`, once the collector has them.
    void RemoveThrough(std::int64_t lastSeq);
    std::size_t Size() const;
    // The stored user id; made and stored on first use.
    std::string UserId();

private:
    bool Execute(const char* sql) const;

    sqlite3* _db = nullptr;
};

} // namespace platform_sdk
