#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

// Turns each screen-shake event into one impulse of the shake emitter on this object.
class ImpulseSourceListener : public engine::Component {
public:
    void Shake(float strength);

protected:
    void Start() override;
};

} // namespace bw
