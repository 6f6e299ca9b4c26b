/*
 * Arranges item bounds into a tree kept in one array, halving index ranges until they fit a leaf.
 * Build sets up the order, Split shuffles it recursively, and Build then lines the bounds up with
 * it.
 */
#include "platform/engine/physics/bounds_tree.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

void BoundsTree::Build(const std::vector<Bounds>& items) {
    _nodes.clear();
    _items.resize(items.size());
    std::iota(_items.begin(), _items.end(), 0u);
    // Split looks bounds up by item index, so they stay in input order until the tree is done.
    _itemBounds = items;
    if (items.empty()) {
        return;
    }
    _nodes.reserve(2 * items.size() / LEAF_SIZE + 1);
    _nodes.push_back({});
    Split(0, 0, static_cast<std::uint32_t>(items.size()));
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _itemBounds[i] = items[_items[i]];
    }
}

void BoundsTree::Split(std::uint32_t node, std::uint32_t first, std::uint32_t count) {
    // Halving at the median keeps the depth at log2(n / LEAF_SIZE), far below MAX_DEPTH.
    Bounds bounds = _itemBounds[_items[first]];
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Bounds& item = _itemBounds[_items[i]];
        bounds.min = glm::min(glm::vec3(bounds.min), glm::vec3(item.min));
        bounds.max = glm::max(glm::vec3(bounds.max), glm::vec3(item.max));
    }
    _nodes[node].bounds = bounds;
    if (count <= LEAF_SIZE) {
        _nodes[node].first = first;
        _nodes[node].count = count;
        return;
    }
    const Vector3 size = bounds.max - bounds.min;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const auto begin = _items.begin() + first;
    const auto middle = begin + count / 2;
    std::nth_element(begin, middle, begin + count, [this, axis](std::uint32_t a, std::uint32_t b) {
        // Min plus max is twice the centre, which orders the same without halving.
        return _itemBounds[a].min[axis] + _itemBounds[a].max[axis] <
               _itemBounds[b].min[axis] + _itemBounds[b].max[axis];
    });
    // Both children go in before either is split, so they sit side by side as Query expects. Nodes
    // are reached by index because growing the array can move them.
    const auto children = static_cast<std::uint32_t>(_nodes.size());
    _nodes[node].first = children;
    _nodes[node].count = 0;
    _nodes.push_back({});
    _nodes.push_back({});
    Split(children, first, count / 2);
    Split(children + 1, first + count / 2, count - count / 2);
}

} // namespace engine
