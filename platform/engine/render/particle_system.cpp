/*
 * Tracks only whether an effect is playing, for how long, and a particle count; no particles are
 * simulated.
 */
#include "platform/engine/render/particle_system.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

// Playing again restarts the time from zero. A count of 1 merely marks that something is visible.
void ParticleSystem::Play() {
    _playing = true;
    _elapsedSec = 0.0;
    _particleCount = 1;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (!withChildren) {
        StopThis(behavior);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        system->StopThis(behavior);
    }
}

// A plain StopEmitting leaves the particle count as it was, until Clear() or a later Play().
void ParticleSystem::StopThis(ParticleSystemStopBehavior behavior) {
    _playing = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        _particleCount = 0;
    }
}

void ParticleSystem::Update() {
    if (!_playing || loop) {
        return;
    }
    _elapsedSec += Time::deltaTime();
    if (_elapsedSec < durationSec) {
        return;
    }
    // State is settled before the handlers run, so they see a stopped system and a Play() from one
    // of them holds.
    _playing = false;
    _particleCount = 0;
    for (IParticleSystemStoppedHandler* handler :
         gameObject().GetComponents<IParticleSystemStoppedHandler>()) {
        handler->OnParticleSystemStopped();
    }
}

} // namespace engine
