/*
 * Keeps tweens and callbacks sorted by start time and plays them from the sequence's own position.
 * The inherited MoveTo hands Render a span, which is passed item by item to RenderForward or
 * RenderBackward; these convert it to each step's local time and call the step's MoveTo. Steps are
 * adopted through Insert before the sequence starts, and from then on `_parent` ties them to it.
 */
#include "platform/engine/tween/sequence_core.hpp"

#include <algorithm>
#include <utility>

namespace engine {

bool SequenceCore::Insert(double atSec, TweenCore& step) {
    if (&step == this || step.IsStarted() || step.IsNested() || !step.IsAlive() || IsStarted()) {
        return false;
    }
    if (step.loops < 0) {
        step.loops = 1; // an endless step would never let the timeline end
    }
    // Makes IsNested true: the service stops stepping the tween, its handle no longer controls it,
    // and a second Insert is refused.
    step._parent = this;
    Add({atSec, &step, nullptr});
    // The length is measured once, here, so the step's delay and loops must be set before it is
    // inserted.
    ExtendTo(atSec + step.FullDuration());
    return true;
}

void SequenceCore::InsertCallback(double atSec, std::function<void()> callback) {
    Add({atSec, nullptr, std::move(callback)});
    ExtendTo(atSec);
}

void SequenceCore::ExtendTo(double endSec) {
    _endSec = std::max(_endSec, endSec);
}

void SequenceCore::Add(Item item) {
    _lastStartSec = item.startSec;
    // upper_bound lands behind equal start times, which keeps items at the same time in the order
    // they were added.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.startSec,
                               [](double sec, const Item& other) { return sec < other.startSec; });
    _items.insert(at, std::move(item));
}

// Forward spans take what lies in (from, to], backward spans what lies in [to, from): a boundary is met once
// whichever way the timeline crosses it. A fresh pass also takes what lies exactly at `from`.
void SequenceCore::Render(double from, double to, int, bool passStart, bool withCallbacks) {
    if (to >= from) {
        for (Item& item : _items) {
            if (item.startSec > to) {
                break;
            }
            // A callback may have killed the sequence; nothing after it may run then.
            if (!RenderForward(item, from, to, passStart, withCallbacks)) {
                return;
            }
        }
        return;
    }
    // Reverse order undoes later steps first, so where steps share a target the earliest one
    // writes last.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (!RenderBackward(*it, from, to, withCallbacks)) {
            return;
        }
    }
}

bool SequenceCore::RenderForward(Item& item, double from, double to, bool passStart, bool withCallbacks) {
    if (item.step == nullptr) {
        const bool reached = passStart ? item.startSec >= from : item.startSec > from;
        if (reached && withCallbacks && item.callback) {
            item.callback();
        }
        return IsAlive();
    }
    const double endSec = item.startSec + item.step->FullDuration();
    // Skips steps that ended before this span. A step over 1..3 is still moved by a span 2.9..3.2:
    // it gets local time 2.2, which MoveTo clamps to 2, so it lands exactly on its end.
    const bool reached = passStart ? endSec >= from : endSec > from;
    if (reached && !item.step->IsLinkBroken()) {
        item.step->MoveTo(to - item.startSec, withCallbacks);
    }
    return IsAlive();
}

bool SequenceCore::RenderBackward(Item& item, double from, double to, bool withCallbacks) {
    if (item.startSec >= from) {
        return true;
    }
    if (item.step == nullptr) {
        if (item.startSec >= to && withCallbacks && item.callback) {
            item.callback();
        }
        return IsAlive();
    }
    const double endSec = item.startSec + item.step->FullDuration();
    if (endSec >= to && !item.step->IsLinkBroken()) {
        // Local time is negative when the span ends before the step's start; MoveTo clamps it to
        // 0, which puts the step back at its start.
        item.step->MoveTo(to - item.startSec, withCallbacks);
    }
    return IsAlive();
}

void SequenceCore::ResetForNewPass() {
    TweenCore::ResetForNewPass();
    // Reaches the steps too, and through the virtual call the steps of nested sequences.
    BeginIncrementalPass();
}

void SequenceCore::BeginIncrementalPass() {
    for (Item& item : _items) {
        if (item.step != nullptr) {
            // The step counts as not started again, so it captures from the current values when
            // this pass reaches it.
            item.step->ResetForNewPass();
        }
    }
}

void SequenceCore::Clear() {
    TweenCore::Clear();
    // Must follow the base Clear, which sets OutQuad; that would bend the timeline's seconds.
    ease = Ease::Linear;
    _items.clear();
    _endSec = 0.0;
    _lastStartSec = 0.0;
}

} // namespace engine
