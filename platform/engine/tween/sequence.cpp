/*
 * Turns chained calls on a handle into items on a SequenceCore timeline. Tweens go through Place,
 * which logs a refusal; intervals and callbacks go straight to the core. On a dead handle the
 * calls change nothing and still return the handle, so a chain holds.
 */
#include "platform/engine/tween/sequence.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/sequence_core.hpp"

#include <utility>

namespace engine {

SequenceCore* Sequence::Timeline() const {
    // The cast is unchecked: a Sequence must only ever wrap a SequenceCore.
    return static_cast<SequenceCore*>(Live());
}

Sequence& Sequence::Place(double atSec, const Tween& step) {
    SequenceCore* timeline = Timeline();
    TweenCore* core = step.Live();
    if (timeline != nullptr && (core == nullptr || !timeline->Insert(atSec, *core))) {
        Log::Warning("Sequence step refused: it is not active, already started or already in a sequence");
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& step) {
    SequenceCore* timeline = Timeline();
    return timeline != nullptr ? Place(timeline->EndSec(), step) : *this;
}

Sequence& Sequence::Join(const Tween& step) {
    SequenceCore* timeline = Timeline();
    // After steps at 0 and 0.5 this places at 0.5. Callbacks move LastStartSec too.
    return timeline != nullptr ? Place(timeline->LastStartSec(), step) : *this;
}

Sequence& Sequence::Insert(float atSec, const Tween& step) {
    return Place(atSec, step);
}

Sequence& Sequence::AppendInterval(float intervalSec) {
    if (SequenceCore* timeline = Timeline()) {
        // Adds no item, so a Join after an interval still lines up with the item placed last.
        timeline->ExtendTo(timeline->EndSec() + intervalSec);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->InsertCallback(timeline->EndSec(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSec, std::function<void()> callback) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->InsertCallback(atSec, std::move(callback));
    }
    return *this;
}

} // namespace engine
