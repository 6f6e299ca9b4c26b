#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Message, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Message;
    std::string text;
    std::string contextName; // name of the context object, empty without one
};

// The engine's log. Every line goes to the subscribed handlers and, unless turned off, to stderr with a
// level prefix.
class Log {
public:
    using Handler = std::function<void(const LogEntry&)>;
    using SubscriptionId = std::uint64_t;

    static void Message(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    static SubscriptionId Subscribe(Handler handler);
    static void Unsubscribe(SubscriptionId id);
    static void SetStderrEnabled(bool enabled);

    // True in development builds (BW_DEVELOPMENT_BUILD), where debug logging of requests is compiled in.
    static constexpr bool IsDevelopmentBuild() {
#ifdef BW_DEVELOPMENT_BUILD
        return true;
#else
        return false;
#endif
    }
};

} // namespace engine
