#pragma once

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/math.hpp"
#include "services/object_key_map.hpp"
#include "services/template_pool.hpp"

#include <memory>

namespace bw {

// One pool per template for short-lived objects; spawned copies belong to their pool until despawned.
class PoolingSystem {
public:
    static engine::GameObject& Spawn(const engine::GameObject& poolTemplate, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent);
    static engine::GameObject& Spawn(const engine::GameObject& poolTemplate);
    static engine::GameObject& Spawn(const engine::GameObject& poolTemplate, const engine::Vector3& position);
    static engine::GameObject& Spawn(const engine::GameObject& poolTemplate, engine::Transform* parent);
    static engine::GameObject& Spawn(const engine::GameObject& poolTemplate, const engine::Vector3& position,
                                     engine::Transform* parent);
    // Gives an active instance back; false for none, an inactive object or one no pool manages.
    static bool Despawn(engine::GameObject* obj);
    // Drops an instance that is being destroyed from its pool and from the active instances.
    static void Forget(const engine::GameObject& obj);
    static void Prespawn(const engine::GameObject& poolTemplate, int count);
    // Adopts the instances already under `root` that carry the template's poolable component type.
    static void PopulateWithInstances(const engine::GameObject& poolTemplate, engine::GameObject& root);
    static TemplatePool& GetOrCreatePool(const engine::GameObject& poolTemplate);
    // Forgets every pool and active instance; the instances themselves stay as they are.
    static void Reset();
    static void DebugPools();

private:
    static inline ObjectKeyMap<std::unique_ptr<TemplatePool>> s_templateToPoolMap;
    static inline ObjectKeyMap<TemplatePool*> s_instanceToPoolMap;
};

} // namespace bw
