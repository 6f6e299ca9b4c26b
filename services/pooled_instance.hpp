#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

// Placed on every instance a pool holds: an instance destroyed while it is out of its pool (with its
// parent, say) is forgotten by the pooling system instead of staying active in it for ever.
class PooledInstance final : public engine::Component {
protected:
    void OnDestroy() override;
};

} // namespace bw
