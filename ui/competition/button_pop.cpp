#include "ui/competition/button_pop.hpp"

#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

// Each kills what the transform was doing first, the click's punch included: two tweens of one scale
// would fight.
engine::Tween ButtonPop::In(engine::Transform& transform, float delaySec) {
    engine::DOKill(transform);
    transform.SetLocalScale(engine::Vector3::zero());
    return engine::DOScale(transform, 1.0f, SCALE_SEC)
        .SetDelay(delaySec)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

engine::Tween ButtonPop::Out(engine::Transform& transform) {
    engine::DOKill(transform);
    return engine::DOScale(transform, 0.0f, SCALE_SEC).SetEase(engine::Ease::InBack).SetUpdate(true);
}

} // namespace bw
