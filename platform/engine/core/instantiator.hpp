#pragma once

#include "platform/engine/math/math.hpp"

namespace engine {

class GameObject;
class Transform;

// Builds the copy behind Instantiate: the whole tree first (inactive, no hooks), then references remapped,
// then the copy placed and activated, so Awake already sees a complete, wired copy.
class Instantiator {
public:
    static GameObject& Copy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation);
};

} // namespace engine
