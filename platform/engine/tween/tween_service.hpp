#pragma once

#include "platform/engine/core/frame_service.hpp"
#include "platform/engine/tween/sequence.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_core.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Steps every tween, sequence and delayed call once per frame. Tweens created during a step (from a
// callback) start on the next step; killed ones leave after the step and go back to a pool, so a steady
// state of running tweens allocates nothing.
class TweenService final : public FrameService {
public:
    TweenService() = default;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The current world's service, which its frame loop steps and the DO... helpers use; without a world, a
    // detached one that the caller steps.
    static TweenService& Default();

    void StepFrame(const FrameTime& time) override;

    // A fresh tween of the given kind, playing from the next step. Setup only: the caller fills it in.
    template <typename Core>
    Core& Create();
    Sequence CreateSequence();
    // Calls back after delaySec; Kill the handle to cancel it.
    Tween DelayedCall(float delaySec, std::function<void()> callback, bool ignoreTimeScale = true);

    // Kills every tween whose target is `target` (completing it first with `complete`); the count killed.
    int KillTweensOf(const void* target, bool complete = false);
    void KillAll();
    // Live tweens not inside a sequence.
    int ActiveCount() const;

private:
    static int NextPoolKind();
    template <typename Core>
    static int PoolKind() {
        static const int kind = NextPoolKind();
        return kind;
    }

    void Activate(TweenCore& core, int poolKind);
    void Release(TweenCore& core);
    template <typename Visit>
    void ForEachTopLevel(Visit visit);

    std::vector<std::unique_ptr<TweenCore>> _owned;
    std::vector<std::vector<TweenCore*>> _free; // by pool kind
    std::vector<TweenCore*> _active;
    std::vector<TweenCore*> _pending;
    std::uint32_t _nextId = 1;
};

template <typename Core>
Core& TweenService::Create() {
    const int kind = PoolKind<Core>();
    if (static_cast<std::size_t>(kind) >= _free.size()) {
        _free.resize(kind + 1);
    }
    Core* core = nullptr;
    if (_free[kind].empty()) {
        auto owned = std::make_unique<Core>();
        core = owned.get();
        _owned.push_back(std::move(owned));
        static_cast<TweenCore*>(core)->Clear();
    } else {
        core = static_cast<Core*>(_free[kind].back());
        _free[kind].pop_back();
    }
    Activate(*core, kind);
    return *core;
}

} // namespace engine
