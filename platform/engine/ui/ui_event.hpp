#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The handler list of a widget event (a button's click, a field's value change). Handlers run in the
// order they were added. A handler added while the event runs waits for the next one; a handler
// removed while it runs is not called any more. Handlers belong to whoever added them, so a copied
// widget (a template instance) starts with none.
template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) = delete;

    // `owner` lets a component remove all of its handlers at once.
    HandlerId AddListener(Handler handler, const void* owner = nullptr) {
        _entries.push_back({++_lastId, owner, std::make_shared<Handler>(std::move(handler))});
        return _lastId;
    }

    void RemoveListener(HandlerId id) {
        Drop([id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveListeners(const void* owner) {
        Drop([owner](const Entry& entry) { return entry.owner == owner; });
    }
    void RemoveAllListeners() {
        Drop([](const Entry&) { return true; });
    }

    int ListenerCount() const {
        return static_cast<int>(
            std::ranges::count_if(_entries, [](const Entry& entry) { return entry.handler != nullptr; }));
    }

    void Invoke(Args... args) {
        ++_invoking;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (std::shared_ptr<Handler> handler = _entries[i].handler) {
                (*handler)(args...);
            }
        }
        if (--_invoking == 0) {
            std::erase_if(_entries, [](const Entry& entry) { return !entry.handler; });
        }
    }

private:
    struct Entry {
        HandlerId id = 0;
        const void* owner = nullptr;
        std::shared_ptr<Handler> handler; // empty once removed
    };

    template <class Match>
    void Drop(Match match) {
        for (Entry& entry : _entries) {
            if (match(entry)) {
                entry.handler.reset();
            }
        }
        if (_invoking == 0) {
            std::erase_if(_entries, [](const Entry& entry) { return !entry.handler; });
        }
    }

    std::vector<Entry> _entries;
    HandlerId _lastId = 0;
    int _invoking = 0;
};

} // namespace engine
