#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Components in the order they joined the world (by their serial). Removing one leaves a hole that
// readers skip; the holes are squeezed out only once they make up a quarter of the list, so removals
// cost a search and no pass over the rest.
class ComponentList {
public:
    void Add(Component& component, std::uint64_t serial) { _entries.push_back({serial, &component}); }
    // No effect when the component is not in the list.
    void Remove(std::uint64_t serial);
    void Compact();

    // Holes included: entries read as nullptr there.
    std::size_t size() const { return _entries.size(); }
    Component* operator[](std::size_t index) const { return _entries[index].component; }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;
    };
    std::vector<Entry> _entries;
    std::size_t _holes = 0;
};

} // namespace engine
