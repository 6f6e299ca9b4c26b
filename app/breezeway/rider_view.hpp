#pragma once

#include "game/level_controller.hpp"
#include "game/levels_controller.hpp"
#include "game/player_move_controller.hpp"
#include "game/player_stack_controller.hpp"
#include "platform/engine/base/ref.hpp"

#include <optional>

namespace bw {

// The rider and the live level of the current world, found once and read every frame.
class RiderView {
public:
    // Finds the rider and the level; false when the scene has none of them.
    bool Find();

    PlayerMoveController* move() const { return _move.get(); }
    PlayerStackController* stack() const { return _stack.get(); }
    // The level being played; none between the swap of two levels.
    LevelController* level() const;

    float OffsetX() const { return _move ? _move->OffsetX() : 0.0f; }
    int CubeCount() const { return _stack ? _stack->CubeCount() : 0; }
    int LiveChunkCount() const;
    // Built track ahead of the rider along the level curve, in world units; none without a live level.
    std::optional<double> TrackAhead() const;

private:
    engine::Ref<PlayerMoveController> _move;
    engine::Ref<PlayerStackController> _stack;
    engine::Ref<LevelsController> _levels;
};

} // namespace bw
