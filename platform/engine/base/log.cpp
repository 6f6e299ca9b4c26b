/*
 * Message, Warning and Error all end in Write, which builds one entry, prints it to stderr if that
 * is enabled, and then calls the handlers in the order they subscribed. The handlers, the id
 * counter and the stderr switch live in one process-wide state.
 */
#include "platform/engine/base/log.hpp"

#include "platform/engine/base/object.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
    Log::SubscriptionId id;
    Log::Handler handler;
};

struct LogState {
    std::vector<Subscriber> subscribers;
    Log::SubscriptionId nextId = 0;
    bool stderrEnabled = true;
};

// Built on the first call, so code running in another file's static initializers can already log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Message:
        return "";
    case LogLevel::Warning:
        return "Warning: ";
    case LogLevel::Error:
        return "Error: ";
    }
    return "";
}

} // namespace

void Log::Message(std::string_view text, const Object* context) {
    Write(LogLevel::Message, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // The entry owns copies of the text and name: a string_view need not end in a null character,
    // which the %s below relies on.
    LogEntry entry{level, std::string(text), context != nullptr ? context->name : std::string()};
    LogState& state = State();
    if (state.stderrEnabled) {
        if (entry.contextName.empty()) {
            std::fprintf(stderr, "%s%s\n", Prefix(level), entry.text.c_str());
        } else {
            std::fprintf(stderr, "%s%s (%s)\n", Prefix(level), entry.text.c_str(), entry.contextName.c_str());
        }
    }
    // A copy: handlers may subscribe or unsubscribe while being called.
    std::vector<Subscriber> subscribers = state.subscribers;
    // A handler removed during this loop still gets this entry, and one added during it first
    // hears the next.
    for (const Subscriber& subscriber : subscribers) {
        subscriber.handler(entry);
    }
}

Log::SubscriptionId Log::Subscribe(Handler handler) {
    LogState& state = State();
    // Incremented before use, so the first id is 1 and 0 is not handed out.
    SubscriptionId id = ++state.nextId;
    state.subscribers.push_back({id, std::move(handler)});
    return id;
}

void Log::Unsubscribe(SubscriptionId id) {
    std::erase_if(State().subscribers, [id](const Subscriber& subscriber) { return subscriber.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

} // namespace engine
