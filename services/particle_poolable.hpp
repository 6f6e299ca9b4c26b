#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "services/i_poolable_component.hpp"

namespace bw {

// A pooled particle effect: plays when taken, stops and clears when given back, and gives its own object
// back once the effect has finished.
class ParticlePoolable : public engine::Component,
                         public IPoolableComponent,
                         public engine::IParticleSystemStoppedHandler {
public:
    void OnSpawn() override;
    void OnDespawn() override;
    void OnParticleSystemStopped() override;

protected:
    void Awake() override { _ps = GetComponent<engine::ParticleSystem>(); }

private:
    engine::ParticleSystem* _ps = nullptr;
};

} // namespace bw
