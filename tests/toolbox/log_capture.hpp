/*
 * Subscribes to the engine log on construction and copies each entry until destruction, so tests
 * can compare exact texts.
 */
#pragma once

#include "platform/engine/base/log.hpp"

#include <string>
#include <vector>

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        _id = engine::Log::Subscribe([this](const engine::LogEntry& entry) { entries.push_back(entry); });
    }
    ~LogCapture() { engine::Log::Unsubscribe(_id); }
    // The subscription captures this, and a copy would unsubscribe the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& entry : entries) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    std::vector<engine::LogEntry> entries;

private:
    engine::Log::SubscriptionId _id = 0;
};
