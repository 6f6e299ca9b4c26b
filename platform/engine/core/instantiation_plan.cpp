/*
 * Flattens a tree of game objects into lists that a copy can walk, and checks later whether those
 * lists still describe the tree. Add and the recursive Matches go through the tree in the same
 * depth-first order, so the check can compare node by node with a running index. If one traversal
 * changes, the other must change with it.
 */
#include "platform/engine/core/instantiation_plan.hpp"

#include "platform/engine/core/game_object.hpp"

#include <algorithm>
#include <functional>

namespace engine {

InstantiationPlan::InstantiationPlan(const GameObject& root) {
    Add(root, 0);
    _remap.reserve(copyCount());
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        // With 3 nodes and 2 components, node 1 gets slot 2, its transform slot 3, and the
        // components slots 6 and 7.
        _remap.push_back({_nodes[i].source, static_cast<std::uint32_t>(2 * i)});
        _remap.push_back({&_nodes[i].source->transform(), static_cast<std::uint32_t>(2 * i + 1)});
    }
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _remap.push_back({_components[i], static_cast<std::uint32_t>(ComponentCopy(i))});
    }
    // std::less orders pointers to unrelated objects consistently, which the plain < operator does
    // not promise.
    std::sort(_remap.begin(), _remap.end(), [](const ObjectRemap::Entry& a, const ObjectRemap::Entry& b) {
        return std::less<const Object*>()(a.source, b.source);
    });
}

void InstantiationPlan::Add(const GameObject& object, std::uint32_t parent) {
    const auto index = static_cast<std::uint32_t>(_nodes.size());
    const auto& children = object.transform().children();
    // The component count is read before this object's own are appended, so they form one run from
    // firstComponent. If the root has 2 components, its first child starts at 2.
    _nodes.push_back({&object, parent, static_cast<std::uint32_t>(children.size()),
                      static_cast<std::uint32_t>(_components.size()),
                      static_cast<std::uint32_t>(object.componentCount())});
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        _components.push_back(&object.componentAt(i));
    }
    for (const Transform* child : children) {
        Add(child->gameObject(), index);
    }
}

bool InstantiationPlan::Matches(const GameObject& root) const {
    std::uint32_t next = 0;
    return Matches(root, 0, next) && next == _nodes.size();
}

bool InstantiationPlan::Matches(const GameObject& object, std::uint32_t parent, std::uint32_t& next) const {
    if (next >= _nodes.size()) {
        return false;
    }
    const Node& node = _nodes[next];
    const auto& children = object.transform().children();
    // Stored pointers are compared but not followed, so a source that has since been destroyed is
    // just a mismatch. Names and field values are not checked, because a copy reads them from the
    // source each time.
    if (node.source != &object || node.parent != parent || node.childCount != children.size() ||
        node.componentCount != object.componentCount()) {
        return false;
    }
    for (std::size_t i = 0; i < node.componentCount; ++i) {
        if (_components[node.firstComponent + i] != &object.componentAt(i)) {
            return false;
        }
    }
    // The index advances before the children are visited, as in Add, where a node is appended
    // ahead of them.
    const std::uint32_t index = next++;
    for (const Transform* child : children) {
        if (!Matches(child->gameObject(), index, next)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
