/*
 * Records the transform on awaking and restores it when the chosen state event fires; without a
 * state nothing is subscribed.
 */
#include "flow/reset_transform_on_state.hpp"

#include "platform/engine/core/transform.hpp"

namespace bw {

void ResetTransformOnState::Awake() {
    // Position is kept in world space, scale and rotation relative to the parent.
    _initialPos = transform().position();
    _initialScale = transform().localScale();
    _initialRot = transform().localRotation();
    if (state) {
        state->Add(event, Action::Bind<&ResetTransformOnState::ResetPos>(this));
    }
}

void ResetTransformOnState::ResetPos() {
    transform().SetPosition(_initialPos);
    transform().SetLocalScale(_initialScale);
    transform().SetLocalRotation(_initialRot);
}

} // namespace bw
