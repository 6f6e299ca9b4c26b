#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/game_object.hpp"
#include "services/i_poolable_component.hpp"

#include <vector>

namespace bw {

// A pooled object and the poolable components told when it is taken and given back. The instance reads
// as none once destroyed (with a destroyed parent, say), and its pool then drops the record.
struct PoolableInstances {
    engine::Ref<engine::GameObject> instance;
    std::vector<IPoolableComponent*> poolableComponents;
};

} // namespace bw
