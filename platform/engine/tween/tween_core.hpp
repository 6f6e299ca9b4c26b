#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/tween/easing.hpp"

#include <cstdint>
#include <functional>

namespace engine {

class Sequence;
class SequenceCore;
class TweenService;

// How a tween with several loops starts each loop after the first.
enum class LoopType {
    Restart,     // jump back to the start
    Yoyo,        // play backwards, then forwards again
    Incremental, // carry on from where the previous loop ended
};

constexpr std::array<EnumEntry<LoopType>, 3> EnumEntries(LoopType) {
    return {
        {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}}};
}

// The timing, loops and callbacks every tween shares; subclasses only say what a position looks like.
// Objects are pooled by the service and reused: a handle tells a live tween from a recycled one by its id.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    float delaySec = 0.0f;
    float durationSec = 0.0f;
    int loops = 1; // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false; // step on real time instead of game time
    bool autoKill = true;         // kill itself once complete
    bool relative = false;        // the end value is an offset from the start value
    const void* target = nullptr; // identity used by KillTweensOf
    ObjectId link;                // once this object is destroyed the tween dies with it

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    std::uint32_t Id() const { return _id; }
    bool IsAlive() const { return _alive; }
    bool IsPlaying() const { return _alive && _playing && !_completed; }
    bool IsComplete() const { return _completed; }
    bool IsStarted() const { return _started; }
    bool IsNested() const { return _parent != nullptr; }
    bool IsLinkBroken() const { return link.index != 0 && !Object::IsAlive(link); }
    double Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _loop + (_completed ? 1 : 0); }

    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    // Length of one loop (a sequence's is the end of its last step).
    virtual double LoopDuration() const { return durationSec; }

    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    // Moves by dt, firing callbacks; this is what one frame does to a playing top-level tween.
    void Advance(double dt) { MoveTo(_elapsed + dt, true); }
    // Puts the tween at elapsed seconds (delay included), rendering every loop boundary it crosses.
    void MoveTo(double elapsed, bool withCallbacks);
    // Back to the start values, then playing again from the beginning (delay included).
    void Restart();
    // Marks it dead; OnKill runs once. The service returns it to its pool after the frame.
    void Kill();
    // Dead without any callback (its target was destroyed).
    void KillSilently();
    // Plays from the given end value back to the current one, which is shown at once.
    virtual void ApplyFrom() {}

protected:
    TweenCore() = default;

    // Reads the target's current values; called when the tween first starts, and at each pass of an
    // incremental parent sequence (keepChange: the change measured the first time is kept).
    virtual void Capture(bool keepChange) = 0;
    // Shows the tween between two eased positions of one loop (seconds from the loop's start in timeline
    // order). passStart: the span begins a fresh pass, so things lying exactly at `from` are included.
    virtual void Render(double from, double to, int loop, bool passStart, bool withCallbacks) = 0;
    // An eased position of Render as a fraction of the loop (1 for a tween without length).
    double Fraction(double position) const;
    // Called at the start of each new pass of an incremental parent.
    virtual void ResetForNewPass();
    // A sequence's own incremental loop: its steps carry on from where the last pass left them.
    virtual void BeginIncrementalPass() {}
    // Back to the state of a fresh object, keeping allocated capacity.
    virtual void Clear();

private:
    friend class TweenService;
    friend class SequenceCore;

    void RenderSpan(double from, double to, int loop, bool passStart, bool withCallbacks);
    void ResetPlayState();
    bool Fire(const std::function<void()>& callback, bool withCallbacks);

    std::uint32_t _id = 0;
    bool _alive = false;
    bool _playing = true;
    bool _started = false;
    bool _completed = false;
    bool _passFresh = true;
    bool _keepChange = false;
    double _elapsed = 0.0;
    int _loop = 0;
    double _loopPos = 0.0;
    SequenceCore* _parent = nullptr;
    int _poolKind = 0;
    bool _pooled = false;
};

} // namespace engine
