/*
 * Routes spawning and despawning through two static maps: one owns a pool per template, the other
 * leads from a spawned instance to its pool. Spawn finds or creates the pool, takes an instance
 * from it and records the pair. Despawn looks the pool up by instance and removes the record once
 * the pool has accepted the object. The second map holds plain pointers into what the first one
 * owns, so the two must be emptied together.
 */
#include "services/pooling_system.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/transform.hpp"

#include <string>

namespace bw {

engine::GameObject& PoolingSystem::Spawn(const engine::GameObject& poolTemplate,
                                         const engine::Vector3& position, const engine::Quaternion& rotation,
                                         engine::Transform* parent) {
    TemplatePool& pool = GetOrCreatePool(poolTemplate);
    engine::GameObject& instance = pool.Spawn(poolTemplate, position, rotation, parent);
    s_instanceToPoolMap.Insert(instance, &pool);
    return instance;
}

// Uses the identity rotation, whereas the overloads below take the template's.
engine::GameObject& PoolingSystem::Spawn(const engine::GameObject& poolTemplate) {
    return Spawn(poolTemplate, engine::Vector3(), engine::Quaternion::identity(), nullptr);
}

engine::GameObject& PoolingSystem::Spawn(const engine::GameObject& poolTemplate,
                                         const engine::Vector3& position) {
    return Spawn(poolTemplate, position, poolTemplate.transform().rotation(), nullptr);
}

engine::GameObject& PoolingSystem::Spawn(const engine::GameObject& poolTemplate, engine::Transform* parent) {
    return Spawn(poolTemplate, engine::Vector3(), poolTemplate.transform().rotation(), parent);
}

engine::GameObject& PoolingSystem::Spawn(const engine::GameObject& poolTemplate,
                                         const engine::Vector3& position, engine::Transform* parent) {
    return Spawn(poolTemplate, position, poolTemplate.transform().rotation(), parent);
}

bool PoolingSystem::Despawn(engine::GameObject* obj) {
    // An inactive object returns before the lookup, so it logs no error.
    if (obj == nullptr || !obj->activeSelf()) {
        return false;
    }
    TemplatePool** pool = s_instanceToPoolMap.Find(*obj);
    if (pool == nullptr) {
        engine::Log::Error("Object " + obj->name + " not managed by pool system!", obj);
        return false;
    }
    // If the pool refuses the object, its record stays in the map.
    if (!(*pool)->Despawn(*obj)) {
        return false;
    }
    TemplatePool* dropped = nullptr;
    // Extract wants somewhere to put the value, which is not needed here. `pool` points into the
    // removed entry and must not be used afterwards.
    s_instanceToPoolMap.Extract(*obj, dropped);
    return true;
}

void PoolingSystem::Forget(const engine::GameObject& obj) {
    TemplatePool* pool = nullptr;
    // An instance without a record, such as one already given back through Despawn, is left alone.
    if (s_instanceToPoolMap.Extract(obj, pool)) {
        pool->Forget(obj);
    }
}

void PoolingSystem::Prespawn(const engine::GameObject& poolTemplate, int count) {
    std::vector<engine::GameObject*> spawned;
    // A negative count must become 0 here, as the cast would turn it into a huge size.
    spawned.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        spawned.push_back(&Spawn(poolTemplate));
    }
    // Given back only after all are out; despawning inside the first loop would let the pool hand
    // the same instance out again instead of making `count` of them.
    for (engine::GameObject* instance : spawned) {
        Despawn(instance);
    }
}

void PoolingSystem::PopulateWithInstances(const engine::GameObject& poolTemplate, engine::GameObject& root) {
    TemplatePool& pool = GetOrCreatePool(poolTemplate);
    auto* kind = poolTemplate.GetComponentInChildren<IPoolableComponent>(true);
    if (kind == nullptr) {
        engine::Log::Error("Template " + poolTemplate.name +
                               " has no poolable component to find instances by",
                           &poolTemplate);
        return;
    }
    // The dynamic type of the component found in the template. The comparison below is exact, so a
    // class derived from it does not match.
    const std::type_info& type = typeid(*kind);
    std::vector<IPoolableComponent*> matching;
    for (IPoolableComponent* candidate : root.GetComponentsInChildren<IPoolableComponent>(true)) {
        if (typeid(*candidate) == type) {
            matching.push_back(candidate);
        }
    }
    pool.AddInstances(matching);
}

TemplatePool& PoolingSystem::GetOrCreatePool(const engine::GameObject& poolTemplate) {
    // Insert returns the existing entry or a new null one, so a single call covers both cases.
    // Holding the pool by unique_ptr keeps its address fixed for the pointers in the instance map.
    std::unique_ptr<TemplatePool>& pool = s_templateToPoolMap.Insert(poolTemplate, nullptr);
    if (pool == nullptr) {
        pool = std::make_unique<TemplatePool>();
    }
    return *pool;
}

void PoolingSystem::Reset() {
    // This destroys the pools, which leaves the instance map's pointers dangling until the next
    // line clears them.
    s_templateToPoolMap.Clear();
    s_instanceToPoolMap.Clear();
}

namespace {

std::string KeyText(std::uint64_t key) {
    // Key resolution does not depend on the map's value type, so `int` is just a filler.
    const engine::Object* object = ObjectKeyMap<int>::ObjectOf(key);
    return object != nullptr ? object->name : "<destroyed>";
}

} // namespace

void PoolingSystem::DebugPools() {
    engine::Log::Message("Template to pool map (" + std::to_string(s_templateToPoolMap.size()) + " pools):");
    for (const auto& [key, pool] : s_templateToPoolMap.entries()) {
        engine::Log::Message(KeyText(key) + " - " + pool->ToString());
    }
    engine::Log::Message("Instance to pool map (" + std::to_string(s_instanceToPoolMap.size()) +
                         " instances):");
    for (const auto& [key, pool] : s_instanceToPoolMap.entries()) {
        engine::Log::Message(KeyText(key) + " - " + pool->ToString());
    }
}

} // namespace bw
