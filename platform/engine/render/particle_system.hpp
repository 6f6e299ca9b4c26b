#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace engine {

// Told when a particle system on the same object has finished by itself.
class IParticleSystemStoppedHandler {
public:
    virtual ~IParticleSystemStoppedHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle effect kept as state: it plays for `durationSec` of game time (for ever with `loop`) and
// then stops by itself, telling the stopped handlers on its object during its next update.
class ParticleSystem : public Component {
public:
    float durationSec = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    static constexpr auto Settings = MakeSettings(Setting("durationSec", &ParticleSystem::durationSec),
                                                  Setting("loop", &ParticleSystem::loop),
                                                  Setting("playOnAwake", &ParticleSystem::playOnAwake));

    void Play();
    // Stops this system and, with `withChildren`, the systems below it; a stop asked for is not a
    // finish, so it tells no handler.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear() { _particleCount = 0; }
    bool isPlaying() const { return _playing; }
    bool isStopped() const { return !_playing; }
    bool isEmitting() const { return _playing; }
    int particleCount() const { return _particleCount; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StopThis(ParticleSystemStopBehavior behavior);

    double _elapsedSec = 0.0;
    int _particleCount = 0;
    bool _playing = false;
};

} // namespace engine
