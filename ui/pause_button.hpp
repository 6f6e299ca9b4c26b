#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

// The pause button of a run's screen, for players without an Escape key: a click pauses the game, and the
// pause overlay follows.
class PauseButton : public engine::Component {
protected:
    void Awake() override;
};

} // namespace bw
