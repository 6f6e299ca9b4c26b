/*
 * Shifts, turns and resizes one object at random, with a switch for each of the three. The
 * position draw is added to where the object stands, while rotation and scale are overwritten, so
 * a second Apply would shift it again but only redraw the rest.
 */
#include "game/random_transform.hpp"

#include "platform/engine/core/transform.hpp"
#include "platform/engine/math/random.hpp"

#include <cmath>

namespace bw {

namespace {
// x, y and z each uniform in [-|o|, +|o|], drawn in that order.
engine::Vector3 DrawWithin(const engine::Vector3& offsets) {
    // Dropping the sign keeps the lower bound below the upper one: an offset of -2 draws from -2
    // to 2.
    const float x = std::abs(offsets.x);
    const float dx = engine::Random::Range(-x, x);
    const float y = std::abs(offsets.y);
    const float dy = engine::Random::Range(-y, y);
    const float z = std::abs(offsets.z);
    const float dz = engine::Random::Range(-z, z);
    return {dx, dy, dz};
}
} // namespace

void RandomTransform::Apply() {
    engine::Transform& own = transform();
    if (randomPosition) {
        own.SetLocalPosition(own.localPosition() + glm::vec3(DrawWithin(positionOffsets)));
    }
    if (randomRotation) {
        own.SetLocalEulerAngles(DrawWithin(rotationOffsets));
    }
    if (randomScale) {
        if (uniformScale) {
            // One draw serves all three axes, so the object cannot come out stretched.
            const float s = engine::Random::Range(minScale, maxScale);
            own.SetLocalScale({s, s, s});
        } else {
            const float x = engine::Random::Range(minScaleVec.x, maxScaleVec.x);
            const float y = engine::Random::Range(minScaleVec.y, maxScaleVec.y);
            const float z = engine::Random::Range(minScaleVec.z, maxScaleVec.z);
            own.SetLocalScale({x, y, z});
        }
    }
}

} // namespace bw
