#pragma once

#include "toolbox/delegate.hpp"

#include <algorithm>
#include <vector>

namespace bw {

// A process-wide event: handlers run in subscription order. Raising works on a copy of the list, so a
// handler may add or remove handlers; the change applies from the next raise.
template <class... Args>
class StaticEvent {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }
    // Removes the most recent subscription equal to `handler`.
    void Remove(const Handler& handler) {
        const auto found = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (found != _handlers.rend()) {
            _handlers.erase(std::next(found).base());
        }
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }

    void Raise(Args... args) const {
        if (_handlers.empty()) {
            return;
        }
        if (_raising) {
            const std::vector<Handler> snapshot = _handlers;
            for (const Handler& handler : snapshot) {
                handler(args...);
            }
            return;
        }
        // The outermost raise copies into storage kept between raises, so raising does not allocate.
        _raising = true;
        _snapshot.assign(_handlers.begin(), _handlers.end());
        for (const Handler& handler : _snapshot) {
            handler(args...);
        }
        _snapshot.clear();
        _raising = false;
    }

private:
    std::vector<Handler> _handlers;
    mutable std::vector<Handler> _snapshot;
    mutable bool _raising = false;
};

} // namespace bw
