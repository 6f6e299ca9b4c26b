#pragma once

#include "platform/engine/base/object.hpp"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bw {

// A map keyed by engine objects (by id, so a destroyed object's key never names a newer one) that keeps
// the nodes of erased entries for later inserts: once warm, inserting and erasing allocate nothing.
template <class Value>
class ObjectKeyMap {
    using Map = std::unordered_map<std::uint64_t, Value>;

public:
    static std::uint64_t KeyOf(const engine::Object& object) {
        const engine::ObjectId id = object.id();
        return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    }

    // The live object a key names, or nullptr.
    static engine::Object* ObjectOf(std::uint64_t key) {
        return engine::Object::Resolve(
            {static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32)});
    }

    Value* Find(const engine::Object& object) {
        auto found = _map.find(KeyOf(object));
        return found == _map.end() ? nullptr : &found->second;
    }
    bool Contains(const engine::Object& object) const { return _map.contains(KeyOf(object)); }

    // Adds the entry unless the key is present; the entry stored under the key either way.
    Value& Insert(const engine::Object& object, Value value) {
        const std::uint64_t key = KeyOf(object);
        if (auto found = _map.find(key); found != _map.end()) {
            return found->second;
        }
        if (_spare.empty()) {
            return _map.emplace(key, std::move(value)).first->second;
        }
        typename Map::node_type node = std::move(_spare.back());
        _spare.pop_back();
        node.key() = key;
        node.mapped() = std::move(value);
        return _map.insert(std::move(node)).position->second;
    }

    // Removes the entry and hands its value out, if there is one.
    bool Extract(const engine::Object& object, Value& out) {
        typename Map::node_type node = _map.extract(KeyOf(object));
        if (node.empty()) {
            return false;
        }
        out = std::move(node.mapped());
        _spare.push_back(std::move(node));
        return true;
    }

    void Clear() { _map.clear(); }
    std::size_t size() const { return _map.size(); }
    const Map& entries() const { return _map; }

private:
    Map _map;
    std::vector<typename Map::node_type> _spare;
};

} // namespace bw
