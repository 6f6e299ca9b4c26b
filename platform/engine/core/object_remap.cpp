/*
 * Finds a source object's copy by binary search in a table sorted by address.
 */
#include "platform/engine/core/object_remap.hpp"

#include <algorithm>
#include <functional>

namespace engine {

Object* ObjectRemap::CopyOf(const Object* source) const {
    auto found = std::lower_bound(_entries.begin(), _entries.end(), source,
                                  [](const Entry& entry, const Object* value) {
                                      // std::less gives unrelated pointers a total order, which a
                                      // plain < does not guarantee.
                                      return std::less<const Object*>()(entry.source, value);
                                  });
    if (found == _entries.end() || found->source != source) {
        return nullptr;
    }
    return _copies[found->copy];
}

} // namespace engine
