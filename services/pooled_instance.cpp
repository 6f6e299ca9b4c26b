/*
 * Reports its object's destruction to the pooling system.
 */
#include "services/pooled_instance.hpp"

#include "services/pooling_system.hpp"

namespace bw {

void PooledInstance::OnDestroy() {
    PoolingSystem::Forget(gameObject());
}

} // namespace bw
