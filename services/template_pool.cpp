/*
 * Lends out instances of one template and takes them back for reuse. A record, which pairs an
 * instance with its poolable components, moves between the queue and the active list: Spawn takes
 * it from the queue or makes it, and Despawn returns it to the end of the queue. AddInstances
 * fills the queue with existing objects, and Forget removes an active record without queueing it.
 */
#include "services/template_pool.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/world.hpp"
#include "services/pooled_instance.hpp"

namespace bw {

engine::GameObject& TemplatePool::Spawn(const engine::GameObject& poolTemplate,
                                        const engine::Vector3& position, const engine::Quaternion& rotation,
                                        engine::Transform* parent) {
    PoolableInstances record = Dequeue(); // a reused instance keeps the parent it had
    if (!record.instance) {
        record.instance = engine::Ref<engine::GameObject>(&engine::Instantiate(poolTemplate, parent));
        record.instance->SetActive(true);
        record.poolableComponents = record.instance->GetComponentsInChildren<IPoolableComponent>();
        Watch(*record.instance);
    }
    engine::GameObject& instance = *record.instance;
    instance.SetActive(true);
    instance.transform().SetPositionAndRotation(position, rotation);
    for (IPoolableComponent* component : record.poolableComponents) {
        component->OnSpawn();
    }
    // Inserted last because the record is moved away here, and the loop above still reads its
    // component list.
    _activeList.Insert(instance, std::move(record));
    return instance;
}

bool TemplatePool::Despawn(engine::GameObject& obj) {
    PoolableInstances* active = _activeList.Find(obj);
    if (active == nullptr) {
        engine::Log::Error("This object is not managed by this object pool!", &obj);
        return false;
    }
    for (IPoolableComponent* component : active->poolableComponents) {
        component->OnDespawn();
    }
    obj.SetActive(false);
    PoolableInstances record;
    _activeList.Extract(obj, record);
    Enqueue(std::move(record));
    return true;
}

void TemplatePool::Forget(const engine::GameObject& obj) {
    PoolableInstances dropped;
    _activeList.Extract(obj, dropped);
}

void TemplatePool::AddInstances(const std::vector<IPoolableComponent*>& components) {
    for (IPoolableComponent* component : components) {
        // The interface knows no game object, so this casts across to the Component side; a
        // poolable that is not a Component throws std::bad_cast.
        engine::GameObject& object = dynamic_cast<engine::Component&>(*component).gameObject();
        object.SetActive(false);
        Watch(object);
        PoolableInstances dropped;
        // An object that was active here leaves the active list, so it is not active and queued at
        // once.
        _activeList.Extract(object, dropped);
        Enqueue({engine::Ref<engine::GameObject>(&object), {component}});
    }
}

std::string TemplatePool::ToString() const {
    return "TemplatePool (" + std::to_string(activeCount()) + " active, " + std::to_string(inactiveCount()) +
           " inactive)";
}

void TemplatePool::Watch(engine::GameObject& instance) {
    if (instance.GetComponent<PooledInstance>() == nullptr) {
        instance.AddComponent<PooledInstance>();
    }
}

void TemplatePool::Enqueue(PoolableInstances record) {
    _inactiveList.push_back(std::move(record));
}

PoolableInstances TemplatePool::Dequeue() {
    PoolableInstances oldest;
    while (!oldest.instance && _inactiveHead < _inactiveList.size()) {
        oldest = std::move(_inactiveList[_inactiveHead]);
        ++_inactiveHead;
    }
    if (_inactiveHead == _inactiveList.size()) {
        _inactiveList.clear();
        _inactiveHead = 0;
    } else if (_inactiveHead * 2 >= _inactiveList.size()) {
        // Taken entries are erased once they make up half the vector, which keeps the cost per
        // take low. With four entries, the second take has 2 * 2 >= 4 and leaves two entries with
        // the head at 0.
        _inactiveList.erase(_inactiveList.begin(),
                            _inactiveList.begin() + static_cast<std::ptrdiff_t>(_inactiveHead));
        _inactiveHead = 0;
    }
    return oldest;
}

} // namespace bw
