/*
 * Collects log entries as coloured rich text and mirrors them into a text field. The subscription
 * lasts from enable to disable, but the buffer is kept, so a console enabled again goes on below
 * its old lines.
 */
#include "ui/debug_console.hpp"

#include <algorithm>

namespace bw {

const char* DebugConsole::ColorOf(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Error:
        return "red";
    case engine::LogLevel::Warning:
        return "yellow";
    case engine::LogLevel::Message:
        return "white";
    }
    return "white";
}

void DebugConsole::OnEnable() {
    _subscription = engine::Log::Subscribe([this](const engine::LogEntry& entry) { Append(entry); });
}

void DebugConsole::OnDisable() {
    engine::Log::Unsubscribe(_subscription);
}

void DebugConsole::Append(const engine::LogEntry& entry) {
    _sb += "<color=";
    _sb += ColorOf(entry.level);
    _sb += ">";
    _sb += entry.text;
    _sb += "</color>\n";
    // The limit counts bytes, colour tags included. With 5000, a buffer of 5030 loses its first
    // 30; a negative limit acts as 0 and empties it.
    const auto keep = static_cast<std::size_t>(std::max(maxLength, 0));
    if (_sb.size() > keep) {
        std::size_t cut = _sb.size() - keep;
        // Never start inside a character that takes several bytes.
        while (cut < _sb.size() && (static_cast<unsigned char>(_sb[cut]) & 0xC0U) == 0x80U) {
            ++cut;
        }
        _sb.erase(0, cut);
    }
    if (debugText) {
        debugText->text = _sb;
    }
}

} // namespace bw
