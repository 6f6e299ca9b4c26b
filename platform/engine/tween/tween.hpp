#pragma once

#include "platform/engine/tween/tween_core.hpp"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// A handle to a tween or sequence. It reads as inactive once its tween is killed, even after the pooled
// object behind it has been reused. Settings return the handle so they chain:
//     DOScale(transform, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Steps of a sequence are driven by their sequence: controlling them through their own handles does nothing.
template <typename Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenCore* core) : _core(core), _id(core != nullptr ? core->Id() : 0) {}

    bool IsActive() const { return Live() != nullptr; }
    bool IsPlaying() const { return IsActive() && Live()->IsPlaying(); }
    bool IsComplete() const { return IsActive() && Live()->IsComplete(); }
    int CompletedLoops() const { return IsActive() ? Live()->CompletedLoops() : 0; }
    // Seconds played, delay included.
    float Elapsed() const { return IsActive() ? static_cast<float>(Live()->Elapsed()) : 0.0f; }
    // One loop, or everything (delay and loops) with includeLoops; infinite for endless loops.
    float Duration(bool includeLoops = true) const {
        TweenCore* core = Live();
        if (core == nullptr) {
            return 0.0f;
        }
        return static_cast<float>(includeLoops ? core->FullDuration() : core->LoopDuration());
    }

    Self& SetEase(Ease ease) {
        return Set([&](TweenCore& c) { c.ease = ease; });
    }
    Self& SetDelay(float delaySec) {
        return Set([&](TweenCore& c) { c.delaySec = delaySec; });
    }
    // loops -1 repeats forever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        return Set([&](TweenCore& c) {
            c.loops = loops;
            c.loopType = loopType;
        });
    }
    // true: real time, not slowed or paused by the time scale.
    Self& SetUpdate(bool ignoreTimeScale) {
        return Set([&](TweenCore& c) { c.ignoreTimeScale = ignoreTimeScale; });
    }
    Self& SetAutoKill(bool autoKill) {
        return Set([&](TweenCore& c) { c.autoKill = autoKill; });
    }
    Self& SetRelative(bool relative = true) {
        return Set([&](TweenCore& c) { c.relative = relative; });
    }
    Self& SetTarget(const void* target) {
        return Set([&](TweenCore& c) { c.target = target; });
    }
    // The tween dies, silently, with this object.
    Self& SetLink(const Object& object) {
        return Set([&](TweenCore& c) { c.link = object.id(); });
    }
    // Plays from the given end value to the current value, showing the end value at once.
    Self& From() {
        return Set([](TweenCore& c) { c.ApplyFrom(); });
    }

    Self& OnStart(std::function<void()> callback) {
        return SetCallback(&TweenCore::onStart, std::move(callback));
    }
    Self& OnUpdate(std::function<void()> callback) {
        return SetCallback(&TweenCore::onUpdate, std::move(callback));
    }
    Self& OnStepComplete(std::function<void()> callback) {
        return SetCallback(&TweenCore::onStepComplete, std::move(callback));
    }
    Self& OnComplete(std::function<void()> callback) {
        return SetCallback(&TweenCore::onComplete, std::move(callback));
    }
    Self& OnKill(std::function<void()> callback) {
        return SetCallback(&TweenCore::onKill, std::move(callback));
    }

    void Play() {
        Control([](TweenCore& c) { c.Play(); });
    }
    void Pause() {
        Control([](TweenCore& c) { c.Pause(); });
    }
    void Restart() {
        Control([](TweenCore& c) { c.Restart(); });
    }
    // To the end; withCallbacks false skips every callback on the way, OnComplete included. Kills it when
    // it auto-kills. Endless tweens have no end and ignore this.
    void Complete(bool withCallbacks = true) {
        Control([&](TweenCore& c) {
            if (c.loops < 0) {
                return;
            }
            c.MoveTo(c.FullDuration(), withCallbacks);
            if (c.autoKill) {
                c.Kill();
            }
        });
    }
    // To a time (delay included) without any callback; paused there unless andPlay.
    void Goto(float timeSec, bool andPlay = false) {
        Control([&](TweenCore& c) {
            c.MoveTo(timeSec, false);
            if (andPlay) {
                c.Play();
            } else {
                c.Pause();
            }
        });
    }
    void Kill(bool complete = false) {
        if (complete) {
            Complete();
        }
        Control([](TweenCore& c) { c.Kill(); });
    }

    // The live tween, or null. For the engine's own use (sequences adopting steps).
    TweenCore* Live() const {
        return _core != nullptr && _core->Id() == _id && _core->IsAlive() ? _core : nullptr;
    }

protected:
    template <typename Change>
    Self& Set(Change change) {
        if (TweenCore* core = Live()) {
            change(*core);
        }
        return static_cast<Self&>(*this);
    }

    template <typename Action>
    void Control(Action action) {
        TweenCore* core = Live();
        if (core != nullptr && !core->IsNested()) {
            action(*core);
        }
    }

    Self& SetCallback(std::function<void()> TweenCore::*slot, std::function<void()> callback) {
        return Set([&](TweenCore& c) { c.*slot = std::move(callback); });
    }

private:
    TweenCore* _core = nullptr;
    std::uint32_t _id = 0;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

} // namespace engine
