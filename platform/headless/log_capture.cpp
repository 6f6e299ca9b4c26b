/*
 * Subscribes to the log and stores a copy of each entry it is handed, which Count and Contains
 * then search for plain, case-sensitive substrings.
 */
#include "platform/headless/log_capture.hpp"

namespace engine {

LogCapture::LogCapture(bool alsoToStderr)
    : _subscription(Log::Subscribe([this](const LogEntry& entry) { _entries.push_back(entry); })) {
    Log::SetStderrEnabled(alsoToStderr);
}

LogCapture::~LogCapture() {
    Log::Unsubscribe(_subscription);
    Log::SetStderrEnabled(true);
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int count = 0;
    for (const LogEntry& entry : _entries) {
        // An empty `text` is found in any line, so Count(level) counts all lines of that level.
        if (entry.level == level && entry.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& entry : _entries) {
        if (entry.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
