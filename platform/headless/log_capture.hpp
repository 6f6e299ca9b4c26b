#pragma once

#include "platform/engine/base/log.hpp"

#include <string_view>
#include <vector>

namespace engine {

// Records every log line while it exists (and keeps them off stderr unless asked), for tests that check
// what was logged.
class LogCapture {
public:
    explicit LogCapture(bool alsoToStderr = false);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<LogEntry>& entries() const { return _entries; }
    // Lines of that level containing `text`.
    int Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Log::SubscriptionId _subscription;
};

} // namespace engine
