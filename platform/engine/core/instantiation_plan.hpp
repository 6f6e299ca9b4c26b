#pragma once

#include "platform/engine/core/object_remap.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;

// How to copy one tree, worked out once and kept on its root: the game objects in copy order (depth
// first, each before its children) with their parents and components, and every object of the tree (game
// objects, transforms, components) sorted by address with the place of its copy. A copy walks this list
// instead of the tree and remaps references by search, with nothing built per copy.
class InstantiationPlan {
public:
    struct Node {
        const GameObject* source;
        std::uint32_t parent; // index in nodes; the root's is its own
        std::uint32_t childCount;
        std::uint32_t firstComponent; // index in components
        std::uint32_t componentCount;
    };

    explicit InstantiationPlan(const GameObject& root);
    // False once the tree has other objects, components or order than when the plan was made.
    bool Matches(const GameObject& root) const;

    const std::vector<Node>& nodes() const { return _nodes; }
    const std::vector<const Component*>& components() const { return _components; }
    // Copies go in this order: per node its game object then its transform, then every component.
    std::size_t copyCount() const { return 2 * _nodes.size() + _components.size(); }
    std::size_t ComponentCopy(std::size_t component) const { return 2 * _nodes.size() + component; }
    const std::vector<ObjectRemap::Entry>& remapEntries() const { return _remap; }

private:
    void Add(const GameObject& object, std::uint32_t parent);
    bool Matches(const GameObject& object, std::uint32_t parent, std::uint32_t& next) const;

    std::vector<Node> _nodes;
    std::vector<const Component*> _components;
    std::vector<ObjectRemap::Entry> _remap;
};

} // namespace engine
