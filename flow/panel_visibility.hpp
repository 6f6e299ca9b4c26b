#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

// What the level flow needs to know of a screen's panel animator: whether the panel is hidden. The panel
// animator of the screens derives from this.
class PanelVisibility : public engine::Component {
public:
    virtual bool IsHidden() const = 0;
};

} // namespace bw
