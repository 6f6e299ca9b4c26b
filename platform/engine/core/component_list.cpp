/*
 * Removes components by serial, leaving holes so that indices hold until Compact runs.
 */
#include "platform/engine/core/component_list.hpp"

#include <algorithm>

namespace engine {

void ComponentList::Remove(std::uint64_t serial) {
    // The binary search needs rising serials, so Add must be called in serial order; holes keep
    // theirs.
    auto found =
        std::lower_bound(_entries.begin(), _entries.end(), serial,
                         [](const Entry& entry, std::uint64_t value) { return entry.serial < value; });
    if (found != _entries.end() && found->serial == serial && found->component != nullptr) {
        found->component = nullptr;
        ++_holes;
    }
}

void ComponentList::Compact() {
    // With 12 entries, 2 holes stay and 3 are squeezed out.
    if (_holes == 0 || _holes * 4 < _entries.size()) {
        return;
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.component == nullptr; });
    _holes = 0;
}

} // namespace engine
