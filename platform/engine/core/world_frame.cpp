/*
 * Drives one frame of a world in a fixed order: time and input first, then pending Starts, fixed
 * steps, Update, routines and services, LateUpdate and rendering. Destruction and scene changes
 * are put off to the end, so hooks run over lists that these two do not disturb midway. Hooks may
 * add work while a pass runs, which is why the loops walk their lists by index and each has its
 * own rule for late arrivals.
 */
#include "platform/engine/core/component_hooks.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Float clocks drift by a few ulps per frame; waits and fixed steps count as reached within this.
constexpr double TIME_TOLERANCE_SEC = 1e-6;

} // namespace

void World::RunFrame(float unscaledDeltaSec) {
    _inFrame = true;
    Time::BeginFrame(unscaledDeltaSec);
    if (_input != nullptr) {
        _input->PollInput();
    }
    RunStarts();
    RunFixedSteps();
    CallEach(Component::UPDATE_HOOK, [](Component& component) { ComponentHooks::Update(component); });
    StepServices();
    CallEach(Component::LATE_UPDATE_HOOK,
             [](Component& component) { ComponentHooks::LateUpdate(component); });
    if (_render != nullptr) {
        _render->Render();
    }
    _routines.StepEndOfFrame();
    FlushDestroyed();
    _inFrame = false;
    // Requests wait until hooks, routines and the destroy flush are done and _inFrame is down, so
    // a scene never loads or unloads in the middle of a CallEach pass.
    ApplySceneRequests();
    CompactLists();
}

void World::RunStarts() {
    // Starts of components enabled by other Starts run in this same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        // Fetched by index because a Start may append to the queue and move its storage. A
        // component that is off leaves the queue here without being started.
        Component* component = _startQueue[i].get();
        if (component == nullptr) {
            continue;
        }
        component->_startQueued = false;
        if (component->_isOn && !component->_started) {
            // Set before the call, so the component already counts as started for whatever its
            // Start sets off.
            component->_started = true;
            ComponentHooks::Start(*component);
        }
    }
    _startQueue.clear();
}

// Turns variable frame time into whole steps. With a 0.02 s step and a 0.05 s frame, two steps run
// (budget allowing) and 0.01 s stays in the accumulator for the next frame.
void World::RunFixedSteps() {
    const double stepSec = Time::fixedDeltaTime();
    _fixedAccumulatorSec += Time::deltaTime();
    int steps = 0;
    while (_fixedAccumulatorSec + TIME_TOLERANCE_SEC >= stepSec && steps < maxFixedStepsPerFrame) {
        _fixedAccumulatorSec -= stepSec;
        ++steps;
        Time::s_inFixedStep = true;
        CallEach(Component::FIXED_UPDATE_HOOK,
                 [](Component& component) { ComponentHooks::FixedUpdate(component); });
        if (_physics != nullptr) {
            _physics->StepPhysics(static_cast<float>(stepSec));
        }
        Time::s_inFixedStep = false;
    }
    // After a stall, drop what the step budget could not cover instead of catching up over later frames.
    if (_fixedAccumulatorSec + TIME_TOLERANCE_SEC >= stepSec) {
        // The remainder keeps the phase within a step: 0.05 s left over with a 0.02 s step becomes
        // 0.01 s.
        _fixedAccumulatorSec = std::fmod(_fixedAccumulatorSec, stepSec);
    }
    // A step taken within the tolerance overdraws slightly: 0.0199995 s passes for 0.02 s and
    // leaves -0.0000005 s, which is raised to zero here.
    _fixedAccumulatorSec = std::max(0.0, _fixedAccumulatorSec);
}

// The count is taken once, but elements are read through the list itself, so a hook may append.
// The list must not shrink during a pass, or the index would run past its end; empty slots are
// skipped instead.
template <class Hook>
void World::CallEach(Component::HookList list, Hook hook) {
    // Components added during the pass wait for the next frame (they have not started yet either).
    const ComponentList& components = _hooked[list];
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component != nullptr && component->_isOn && component->_started) {
            hook(*component);
        }
    }
}

void World::StepServices() {
    _routines.StepFrame(Time::frameCount(), Time::time(), Time::unscaledTime());
    const FrameTime frame{Time::deltaTime(), Time::unscaledDeltaTime(), Time::time(), Time::unscaledTime(),
                          Time::frameCount()};
    // The size is read again on each turn, so a service added by another one is stepped in the
    // same frame, unlike components in CallEach.
    for (std::size_t i = 0; i < _services.size(); ++i) {
        if (FrameService* service = _services[i]) {
            service->StepFrame(frame);
        }
    }
}

void World::FlushDestroyed() {
    const double now = Time::time();
    for (DelayedDestroy& delayed : _delayedDestroys) {
        if (delayed.atGameTimeSec <= now + TIME_TOLERANCE_SEC) {
            _destroyQueue.push_back(delayed.doomed);
            // The queue already holds its copy; the null target marks this entry for the erase
            // below.
            delayed.doomed.target = nullptr;
        }
    }
    std::erase_if(_delayedDestroys,
                  [](const DelayedDestroy& delayed) { return delayed.doomed.target == nullptr; });
    // OnDestroy may destroy more; those go in this same flush.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        Object* target = _destroyQueue[i].target.get();
        if (target == nullptr) {
            continue;
        }
        // The flag alone decides the cast, which is unchecked, so it must match the real type of
        // the target.
        if (_destroyQueue[i].gameObject) {
            ObjectLifecycle::DestroyNow(*static_cast<GameObject*>(target));
        } else {
            ObjectLifecycle::DestroyNow(*static_cast<Component*>(target));
        }
    }
    _destroyQueue.clear();
}

void World::ApplySceneRequests() {
    // Taking the list first means that requests made while scenes load or unload land in the
    // emptied member and wait for the next frame.
    std::vector<SceneRequest> requests = std::move(_sceneRequests);
    _sceneRequests.clear();
    for (const SceneRequest& request : requests) {
        if (!request.unload) {
            LoadNow(request.name, request.mode);
        } else if (Scene* scene = FindScene(request.name)) {
            UnloadNow(*scene);
        }
    }
}

} // namespace engine
