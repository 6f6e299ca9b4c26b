/*
 * On waking, passes its own object as the root to search for instances to adopt, and does nothing
 * if no template is set; the other two methods are manual checks.
 */
#include "services/populate_pool_with_child.hpp"

#include "platform/engine/base/log.hpp"
#include "services/pooling_system.hpp"

namespace bw {

void PopulatePoolWithChild::Awake() {
    if (poolTemplate) {
        PoolingSystem::PopulateWithInstances(*poolTemplate, gameObject());
    }
}

void PopulatePoolWithChild::TestSpawn() {
    // Being active and enabled is the test for a running game.
    if (!poolTemplate || !isActiveAndEnabled()) {
        engine::Log::Warning("Test spawn needs a template and a running game", this);
        return;
    }
    PoolingSystem::Spawn(*poolTemplate);
}

void PopulatePoolWithChild::DebugPools() {
    PoolingSystem::DebugPools();
}

} // namespace bw
