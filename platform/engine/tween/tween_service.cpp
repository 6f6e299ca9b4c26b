/*
 * Owns the life cycle of pooled tweens: activated, waiting in `_pending`, stepped in `_active`,
 * then cleared into a free list by Release. StepFrame takes in the pending tweens, advances the
 * playing top-level ones, and only afterwards removes dead ones, so pointers stay usable while
 * callbacks run. Killing merely marks a tween; its object is recycled by a later sweep. Steps of a
 * sequence leave the lists and are released together with it.
 */
#include "platform/engine/tween/tween_service.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/tween/sequence_core.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// A tween with no value: it only waits and calls back (delayed calls).
class IntervalTween final : public TweenCore {
protected:
    void Capture(bool) override {}
    void Render(double, double, int, bool, bool) override {}
};

// The service of one world, stepped by that world's frame loop for as long as the world lives.
struct WorldTweens {
    WorldTweens() : world(World::Current()) { world.AddFrameService(service); }
    // Runs before the members are destroyed, so the world lets go of the service while it still
    // exists.
    ~WorldTweens() { world.RemoveFrameService(service); }
    WorldTweens(const WorldTweens&) = delete;
    WorldTweens& operator=(const WorldTweens&) = delete;

    World& world;
    TweenService service;
};

} // namespace

TweenService& TweenService::Default() {
    if (World* world = World::CurrentOrNull()) {
        // Each world has its own service, so tweens belong to the world current when this is
        // called.
        return world->Extension<WorldTweens>().service;
    }
    static TweenService s_detached; // no world: whoever uses it steps it
    return s_detached;
}

int TweenService::NextPoolKind() {
    // Gives each caller a distinct number, which Release uses as the index into `_free`.
    static int s_kinds = 0;
    return s_kinds++;
}

void TweenService::Activate(TweenCore& core, int poolKind) {
    // A new id on each activation makes handles from the object's earlier use read as inactive.
    core._id = _nextId++;
    core._alive = true;
    core._poolKind = poolKind;
    core._pooled = false;
    _pending.push_back(&core);
}

void TweenService::Release(TweenCore& core) {
    if (auto* sequence = dynamic_cast<SequenceCore*>(&core)) {
        // Must come before Clear, which empties the item list and would lose the steps. Nested
        // sequences release their own steps through the recursion.
        sequence->ForEachStep([this](TweenCore& step) {
            step.KillSilently();
            Release(step);
        });
    }
    core.Clear();
    core._pooled = true;
    _free[core._poolKind].push_back(&core);
}

void TweenService::StepFrame(const FrameTime& time) {
    // Tweens created since the last frame get their first step in this one.
    _active.insert(_active.end(), _pending.begin(), _pending.end());
    _pending.clear();

    // Index loop: callbacks may create tweens (they wait in _pending) but never grow _active.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& core = *_active[i];
        if (!core.IsAlive() || core.IsNested()) {
            continue;
        }
        if (core.IsLinkBroken()) {
            core.KillSilently(); // its callbacks would reach a destroyed object
            continue;
        }
        if (core.IsPlaying()) {
            // A paused or completed tween is not advanced, but still reaches the link check above
            // and the auto-kill below.
            core.Advance(core.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
        }
        // Alive is checked again because a callback in Advance may have killed it. Auto-kill comes
        // after onComplete, so onKill runs last.
        if (core.IsAlive() && core.IsComplete() && core.autoKill) {
            core.Kill();
        }
    }

    std::erase_if(_active, [this](TweenCore* core) {
        // The pooled test is needed beside IsNested: releasing a sequence clears its steps'
        // parent, and a step met later in this sweep would otherwise be released twice.
        if (core->IsNested() || core->_pooled) {
            return true; // driven by its sequence, or already released with it
        }
        if (!core->IsAlive()) {
            Release(*core);
            return true;
        }
        return false;
    });
}

Sequence TweenService::CreateSequence() {
    return Sequence(&Create<SequenceCore>());
}

Tween TweenService::DelayedCall(float delaySec, std::function<void()> callback, bool ignoreTimeScale) {
    IntervalTween& core = Create<IntervalTween>();
    // The wait is the tween's length, not its delay, so a handle's SetDelay adds to it. With 0
    // seconds the callback comes on the first step.
    core.durationSec = delaySec;
    core.ease = Ease::Linear;
    core.ignoreTimeScale = ignoreTimeScale;
    core.onComplete = std::move(callback);
    return Tween(&core);
}

template <typename Visit>
void TweenService::ForEachTopLevel(Visit visit) {
    for (auto* list : {&_active, &_pending}) {
        // By index, with the size read each time: callbacks run by the visit may create tweens,
        // and growing `_pending` would invalidate iterators. Tweens added there are visited too.
        for (std::size_t i = 0; i < list->size(); ++i) {
            TweenCore* core = (*list)[i];
            if (core->IsAlive() && !core->IsNested()) {
                visit(*core);
            }
        }
    }
}

int TweenService::KillTweensOf(const void* target, bool complete) {
    int killed = 0;
    ForEachTopLevel([&](TweenCore& core) {
        // A null target matches the tweens that have no target set.
        if (core.target != target) {
            return;
        }
        // Endless tweens have no end to move to and are just killed.
        if (complete && core.loops >= 0) {
            core.MoveTo(core.FullDuration(), true);
        }
        // Does nothing if a callback on the way to the end already killed it; the tween is counted
        // either way.
        core.Kill();
        ++killed;
    });
    return killed;
}

void TweenService::KillAll() {
    // Steps are not visited; they die silently when their sequence is released.
    ForEachTopLevel([](TweenCore& core) { core.Kill(); });
}

int TweenService::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&_active, &_pending}) {
        count += static_cast<int>(std::count_if(list->begin(), list->end(), [](const TweenCore* core) {
            // Killed tweens stay listed until the sweep, so they are left out here.
            return core->IsAlive() && !core->IsNested();
        }));
    }
    return count;
}

} // namespace engine
