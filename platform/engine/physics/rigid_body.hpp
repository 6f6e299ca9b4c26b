#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace engine {

// Marks a moving body: its colliders and those of its children meet the other volumes, including the
// thin ones it passes between two physics steps. Its motion comes from its transform (no forces).
class RigidBody : public Component {
public:
    bool detectCollisions = true;

    static constexpr auto Settings = MakeSettings(Setting("detectCollisions", &RigidBody::detectCollisions));

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
