#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/physics/rigid_body.hpp"

namespace bw {

class PlayerStackController;

// A cube, lying on the track as a free body or carried in the rider's stack.
class CubeController : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;
    // The layer that the rider's ground probe does not see, so carried cubes are never taken for floor.
    int ignoreRaycastLayer = engine::Layers::IGNORE_RAYCAST;
    engine::Ref<engine::GameObject> collectFXContainer;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("rb", &CubeController::rb),
                             engine::Setting("ignoreRaycastLayer", &CubeController::ignoreRaycastLayer),
                             engine::Setting("collectFXContainer", &CubeController::collectFXContainer));

    int level = 0;
    // The stack carrying the cube: told when the cube is knocked off, killed or destroyed, so that it need
    // not look through all its cubes every frame to find the ones that are gone.
    engine::Ref<PlayerStackController> carrier;

    bool IsCollected() const { return _isCollected; }
    bool HasHitWall() const { return _hasHitWall; }

    // Joins the stack at `level`: it stops being a free body and moves with the rider from now on.
    void Collect(int level, bool animate);
    // Knocked off by a wall: left behind where it is, gone 2 s later.
    void HitWall();
    void Kill();
    void ChangeLevel(int newLevel) { level = newLevel; }

    static constexpr float KNOCKED_OFF_LIFETIME_SEC = 2.0f;

protected:
    void OnDestroy() override;

private:
    void TellCarrier() const;

    bool _isCollected = false;
    bool _hasHitWall = false;
};

} // namespace bw
