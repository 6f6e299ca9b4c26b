/*
 * Remembers the scale found in Awake, which OnSpawn puts back when resetScaleOnSpawn is set.
 */
#include "services/simple_poolable.hpp"

#include "platform/engine/core/game_object.hpp"

namespace bw {

void SimplePoolable::Awake() {
    _transform = &transform();
    _initialScale = _transform->localScale();
}

void SimplePoolable::OnSpawn() {
    if (resetScaleOnSpawn) {
        _transform->SetLocalScale(_initialScale);
    }
}

} // namespace bw
