#pragma once

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/math.hpp"
#include "services/object_key_map.hpp"
#include "services/poolable_instances.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace bw {

// The pool of one template: instances given back wait in a first-in first-out queue and are reused oldest
// first; a new copy is made only when the queue is empty.
class TemplatePool {
public:
    engine::GameObject& Spawn(const engine::GameObject& poolTemplate, const engine::Vector3& position,
                              const engine::Quaternion& rotation, engine::Transform* parent);
    bool Despawn(engine::GameObject& obj);
    // Drops an active instance that is being destroyed; its poolable components are not told.
    void Forget(const engine::GameObject& obj);
    // Adopts objects as inactive members, each with its one poolable component.
    void AddInstances(const std::vector<IPoolableComponent*>& components);

    std::size_t activeCount() const { return _activeList.size(); }
    std::size_t inactiveCount() const { return _inactiveList.size() - _inactiveHead; }
    std::string ToString() const;

private:
    static void Watch(engine::GameObject& instance);
    void Enqueue(PoolableInstances record);
    // The oldest queued record whose instance still exists; its instance is none when there is none.
    PoolableInstances Dequeue();

    ObjectKeyMap<PoolableInstances> _activeList;
    // The queue: entries before _inactiveHead are taken; the vector is compacted, never shrunk.
    std::vector<PoolableInstances> _inactiveList;
    std::size_t _inactiveHead = 0;
};

} // namespace bw
