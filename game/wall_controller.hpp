#pragma once

#include "platform/engine/core/component.hpp"
#include "toolbox/scene_event.hpp"

namespace bw {

// One wall block or one lava block. Its level is the floor of its world height, so blocks authored at
// heights 0.5, 1.5, ... stand at levels 0, 1, ...
class WallController : public engine::Component {
public:
    WallController() = default;
    // A copy starts unused and with nobody listening: its row's controller subscribes it again.
    WallController(const WallController& other) : engine::Component(other) {}

    SceneEvent<int> onUse;

    bool IsUsed() const { return _isUsed; }
    int Level() const;
    // Marks the block used and tells the row, which marks its other blocks at the same level.
    void Use();
    void UseWithoutEvent() { _isUsed = true; }

private:
    bool _isUsed = false;
};

} // namespace bw
