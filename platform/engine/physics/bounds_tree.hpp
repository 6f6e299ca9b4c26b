#pragma once

#include "platform/engine/math/math.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// World-aligned bounds, inclusive on every side.
struct Bounds {
    Vector3 min;
    Vector3 max;

    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

// A bounding volume tree over a set of bounds that does not change between builds (the fixed volumes):
// built top-down, splitting at the median of the longest side, so a query visits O(log n + found) nodes.
class BoundsTree {
public:
    // Items are named by their index in `items`.
    void Build(const std::vector<Bounds>& items);

    // Calls found(index) for every item whose bounds overlap `query`, in no particular order.
    template <class Found>
    void Query(const Bounds& query, Found&& found) const {
        if (_nodes.empty()) {
            return;
        }
        std::uint32_t pending[MAX_DEPTH];
        int count = 0;
        pending[count++] = 0;
        while (count > 0) {
            const Node& node = _nodes[pending[--count]];
            if (!node.bounds.Overlaps(query)) {
                continue;
            }
            if (node.count > 0) {
                for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                    if (_itemBounds[i].Overlaps(query)) {
                        found(_items[i]);
                    }
                }
            } else {
                pending[count++] = node.first;
                pending[count++] = node.first + 1;
            }
        }
    }

private:
    static constexpr int MAX_DEPTH = 128;
    static constexpr std::uint32_t LEAF_SIZE = 4;

    struct Node {
        Bounds bounds;
        std::uint32_t first; // a leaf's first item, or an inner node's first child (the second follows it)
        std::uint32_t count; // items of a leaf, 0 for an inner node
    };

    void Split(std::uint32_t node, std::uint32_t first, std::uint32_t count);

    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _items; // item indices in tree order
    std::vector<Bounds> _itemBounds;   // their bounds, in the same order
};

} // namespace engine
