/*
 * Finds the controllers of the rider and the levels once and answers per-frame questions from
 * those references. The current level is looked up anew on each call, because it can change while
 * the controllers stay.
 */
#include "app/breezeway/rider_view.hpp"

#include "game/breeze_way_shared.hpp"
#include "platform/engine/core/world.hpp"

namespace bw {

bool RiderView::Find() {
    _move = engine::FindObjectOfType<PlayerMoveController>();
    _stack = engine::FindObjectOfType<PlayerStackController>();
    _levels = engine::FindObjectOfType<LevelsController>();
    return _move && _stack && _levels;
}

LevelController* RiderView::level() const {
    engine::GameObject* object = _levels ? _levels->currentLevelObject() : nullptr;
    return object != nullptr ? object->GetComponent<LevelController>() : nullptr;
}

int RiderView::LiveChunkCount() const {
    const LevelController* live = level();
    return live != nullptr ? static_cast<int>(live->levelChunks().size()) : 0;
}

std::optional<double> RiderView::TrackAhead() const {
    LevelController* live = level();
    if (live == nullptr || live->curveMath == nullptr) {
        return std::nullopt;
    }
    // With a curve of 120 units and 45 done, 75 remain.
    return live->curveMath->length() - static_cast<double>(BreezeWayShared::DistanceDone);
}

} // namespace bw
