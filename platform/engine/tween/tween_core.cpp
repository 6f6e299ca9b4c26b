/*
 * Turns elapsed time into a loop number and a position in that loop, and drives the subclass from
 * one to the other. MoveTo is the core: it clamps the time, captures start values once the delay
 * has passed, renders span by span through RenderSpan, which applies yoyo and ease, and then fires
 * callbacks. `_loop` and `_loopPos` remember where the last render ended, so each move continues
 * from there. Since a callback may kill the tween, `_alive` is checked again after each point
 * where one can run.
 */
#include "platform/engine/tween/tween_core.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Delay 1, length 2 and 3 loops give 7. Without length only the delay counts, even for endless
// loops.
double TweenCore::FullDuration() const {
    const double length = LoopDuration();
    if (length <= 0.0) {
        return delaySec;
    }
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delaySec + length * std::max(loops, 1);
}

bool TweenCore::Fire(const std::function<void()>& callback, bool withCallbacks) {
    if (withCallbacks && callback) {
        callback();
    }
    return _alive;
}

void TweenCore::MoveTo(double elapsed, bool withCallbacks) {
    if (!_alive) {
        return;
    }
    _elapsed = std::clamp(elapsed, 0.0, FullDuration());
    if (!_started) {
        if (_elapsed < delaySec) {
            return;
        }
        // Stays set through Restart, so start values are captured and onStart runs once, until
        // ResetForNewPass or Clear.
        _started = true;
        Capture(_keepChange);
        if (!Fire(onStart, withCallbacks)) {
            return;
        }
    }

    const double length = LoopDuration();
    const double active = std::max(_elapsed - delaySec, 0.0);
    int loop = 0;
    double pos = 0.0;
    bool done = length <= 0.0;
    // The end belongs to the last loop, not to one after it. With length 2 and 3 loops, active 6
    // gives loop 2 at position 2, where the division below would give loop 3 at 0; active 5 gives
    // loop 2 at position 1.
    if (!done && loops >= 0 && active >= length * std::max(loops, 1)) {
        done = true;
        loop = std::max(loops, 1) - 1;
        pos = length;
    } else if (!done) {
        loop = static_cast<int>(std::floor(active / length));
        pos = active - loop * length;
    }

    // Every loop boundary crossed is rendered, so a step longer than a loop keeps its leftover time.
    while (_loop < loop) {
        RenderSpan(_loopPos, length, _loop, _passFresh, withCallbacks);
        if (!_alive) {
            return;
        }
        ++_loop;
        _loopPos = 0.0;
        // A yoyo pass starts at the turning point the previous pass just rendered; marking it
        // fresh would fire callbacks lying there twice.
        _passFresh = loopType != LoopType::Yoyo;
        if (loopType == LoopType::Restart) {
            Render(length, 0.0, _loop, false, false); // silent rewind to the start values
        } else if (loopType == LoopType::Incremental) {
            BeginIncrementalPass();
        }
        if (!Fire(onStepComplete, withCallbacks)) {
            return;
        }
    }
    // Going back over loops is silent: each one is rendered down to its start, then the one before
    // is entered at its end.
    while (_loop > loop) {
        RenderSpan(_loopPos, 0.0, _loop, false, false);
        --_loop;
        _loopPos = length;
    }
    RenderSpan(_loopPos, pos, _loop, _passFresh, withCallbacks);
    if (!_alive) {
        return;
    }
    _loopPos = pos;
    _passFresh = false;
    if (!Fire(onUpdate, withCallbacks)) {
        return;
    }
    if (!done) {
        // Moving back from the end lets completion fire again later.
        _completed = false;
    } else if (!_completed) {
        // Set before the callbacks, so they already see the tween as complete.
        _completed = true;
        if (Fire(onStepComplete, withCallbacks)) {
            Fire(onComplete, withCallbacks);
        }
    }
}

void TweenCore::RenderSpan(double from, double to, int loop, bool passStart, bool withCallbacks) {
    const double length = LoopDuration();
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    auto shaped = [&](double position) {
        if (length <= 0.0) {
            return 0.0;
        }
        // On a backward pass of length 2, position 0.5 becomes 1.5.
        const double timeline = backward ? length - position : position;
        if (ease == Ease::Linear) {
            return timeline; // exact, so callbacks placed at round times are met exactly
        }
        return length * Evaluate(ease, static_cast<float>(timeline / length));
    };
    Render(shaped(from), shaped(to), loop, passStart, withCallbacks);
}

double TweenCore::Fraction(double position) const {
    const double length = LoopDuration();
    // 1 rather than 0, so a tween without length shows its end value.
    return length > 0.0 ? position / length : 1.0;
}

void TweenCore::Restart() {
    if (!_alive) {
        return;
    }
    if (_started) {
        // Shows the start values while the old loop position is still known; the reset below would
        // lose it.
        MoveTo(0.0, false);
    }
    ResetPlayState();
    _playing = true;
}

void TweenCore::Kill() {
    if (!_alive) {
        return;
    }
    // Cleared before onKill, so a Kill from inside that callback returns at once.
    _alive = false;
    if (onKill) {
        onKill();
    }
}

void TweenCore::KillSilently() {
    _alive = false;
}

void TweenCore::ResetPlayState() {
    _elapsed = 0.0;
    _loop = 0;
    _loopPos = 0.0;
    _completed = false;
    _passFresh = true;
}

void TweenCore::ResetForNewPass() {
    _started = false;
    // Tells the next Capture to keep the change measured the first time.
    _keepChange = true;
    ResetPlayState();
}

// The id, pool kind and pooled flag are left alone; the service manages them.
void TweenCore::Clear() {
    delaySec = 0.0f;
    durationSec = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    ignoreTimeScale = false;
    autoKill = true;
    relative = false;
    target = nullptr;
    link = {};
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    _alive = false;
    _playing = true;
    _started = false;
    _keepChange = false;
    _parent = nullptr;
    ResetPlayState();
}

} // namespace engine
