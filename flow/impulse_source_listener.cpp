/*
 * Subscribes to the shared shake event at start and passes each strength to the impulse source on
 * the same object. The source is looked up per event, and without one nothing happens.
 */
#include "flow/impulse_source_listener.hpp"

#include "flow/shared_sos.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/render/impulse.hpp"

namespace bw {

void ImpulseSourceListener::Start() {
    if (FloatSOEvent* onScreenShake = SharedSOs::OnScreenShake()) {
        onScreenShake->Add(ActionOf<float>::Bind<&ImpulseSourceListener::Shake>(this));
    }
}

void ImpulseSourceListener::Shake(float strength) {
    if (auto* source = GetComponent<engine::ImpulseSource>()) {
        source->GenerateImpulse(strength);
    }
}

} // namespace bw
