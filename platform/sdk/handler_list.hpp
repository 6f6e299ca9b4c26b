#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform_sdk {

// An SDK event: handlers by subscription id, raised in subscription order on a copy of the list, so a
// handler may subscribe or unsubscribe while it runs.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        _handlers.emplace_back(_next, std::move(handler));
        return _next++;
    }
    void Remove(Id id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) {
            handler(args...);
        }
    }

private:
    std::vector<std::pair<Id, Handler>> _handlers;
    Id _next = 1;
};

} // namespace platform_sdk
