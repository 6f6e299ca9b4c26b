#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <vector>

namespace engine {

// The shakes under way in a world; the camera brain adds their displacement to the main camera.
class Impulses {
public:
    // A shake along `velocity` (its length is the amplitude in world units), fading out over durationSec.
    void Add(const Vector3& velocity, float durationSec, float frequencyHz);
    // The sum of the shakes at game time `timeSec` (forgets the finished ones).
    Vector3 DisplacementAt(double timeSec);
    bool IsShaking() const { return !_active.empty(); }

private:
    struct Shake {
        double startSec;
        Vector3 velocity;
        float durationSec;
        float frequencyHz;
    };
    std::vector<Shake> _active;
};

// The shake emitter: each impulse shakes the active camera along `velocity` times its strength.
class ImpulseSource : public Component {
public:
    Vector3 velocity{0.0f, -1.0f, 0.0f};
    float durationSec = 0.3f;
    float frequencyHz = 12.0f;

    void GenerateImpulse(float force = 1.0f);
    void GenerateImpulseWithVelocity(const Vector3& impulseVelocity);

    static constexpr auto Settings = MakeSettings(Setting("velocity", &ImpulseSource::velocity),
                                                  Setting("durationSec", &ImpulseSource::durationSec),
                                                  Setting("frequencyHz", &ImpulseSource::frequencyHz));
};

} // namespace engine
