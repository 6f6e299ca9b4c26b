/*
 * Sources add timed shakes to a list shared through the world, and a query sums those still
 * running at a given time.
 */
#include "platform/engine/render/impulse.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"

#include <cmath>
#include <numbers>

namespace engine {

void Impulses::Add(const Vector3& velocity, float durationSec, float frequencyHz) {
    _active.push_back({Time::time(), velocity, durationSec, frequencyHz});
}

Vector3 Impulses::DisplacementAt(double timeSec) {
    // Removal comes first, so elapsed stays below the duration and the envelope above zero in the
    // loop.
    std::erase_if(_active,
                  [timeSec](const Shake& shake) { return timeSec - shake.startSec >= shake.durationSec; });
    Vector3 sum;
    for (const Shake& shake : _active) {
        const auto elapsed = static_cast<float>(timeSec - shake.startSec);
        // A shake that starts after the queried time is kept but adds nothing yet.
        if (elapsed < 0.0f) {
            continue;
        }
        // Starts at full strength, oscillates, and fades linearly to rest.
        const float envelope = 1.0f - elapsed / shake.durationSec;
        // With 0.3 s and 12 Hz, at 0.125 s the envelope is about 0.58 and the wave -1, so the
        // offset is -0.58 times velocity.
        const float wave = std::cos(2.0f * std::numbers::pi_v<float> * shake.frequencyHz * elapsed);
        sum += shake.velocity * (envelope * wave);
    }
    return sum;
}

void ImpulseSource::GenerateImpulse(float force) {
    GenerateImpulseWithVelocity(velocity * force);
}

void ImpulseSource::GenerateImpulseWithVelocity(const Vector3& impulseVelocity) {
    if (durationSec > 0.0f) {
        World::Current().Extension<Impulses>().Add(impulseVelocity, durationSec, frequencyHz);
    }
}

} // namespace engine
