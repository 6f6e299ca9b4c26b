/*
 * Passes pool events on to the particle system and its stop event back to the pool; without a
 * particle system, spawning and despawning do nothing here.
 */
#include "services/particle_poolable.hpp"

#include "services/pooling_system.hpp"

namespace bw {

void ParticlePoolable::OnSpawn() {
    if (_ps != nullptr) {
        _ps->Play();
    }
}

void ParticlePoolable::OnDespawn() {
    if (_ps != nullptr) {
        _ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

void ParticlePoolable::OnParticleSystemStopped() {
    PoolingSystem::Despawn(&gameObject());
}

} // namespace bw
