/*
 * Computes a block's level and raises its use event.
 */
#include "game/wall_controller.hpp"

#include "platform/engine/core/transform.hpp"

#include <cmath>

namespace bw {

int WallController::Level() const {
    // Floor rounds down below zero too: -0.5 gives -1.
    return static_cast<int>(std::floor(transform().position().y));
}

void WallController::Use() {
    _isUsed = true;
    onUse.Invoke(Level());
}

} // namespace bw
