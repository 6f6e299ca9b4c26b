#pragma once

#include "toolbox/delegate.hpp"

#include <vector>

namespace bw {

// The scene's own multi-target event: any number of authored target calls, run in order when invoked.
// Persistent entries of callback lists hold these.
template <class... Args>
class SceneEvent {
public:
    using Target = Delegate<void(Args...)>;

    void AddListener(Target target) { _targets.push_back(std::move(target)); }
    void RemoveListener(const Target& target) {
        for (auto it = _targets.begin(); it != _targets.end(); ++it) {
            if (*it == target) {
                _targets.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { _targets.clear(); }
    std::size_t targetCount() const { return _targets.size(); }

    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < _targets.size(); ++i) {
            _targets[i](args...);
        }
    }

private:
    std::vector<Target> _targets;
};

} // namespace bw
