#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

// On a parent of panels: wakes the panels authored inactive, so that they register with their states and
// then hide themselves.
class CanvasAnimatorInitializer : public engine::Component {
public:
protected:
    void Awake() override;
};

} // namespace bw
