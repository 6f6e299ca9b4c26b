#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/math/math.hpp"

namespace bw {

// Runs the rider along the level curve by itself at a speed that ramps up with time; the player only
// steers it sideways. The height is left to the cube stack, which sets it every frame.
class PlayerMoveController : public engine::Component {
public:
    static constexpr float BOOST_DURATION_SEC = 2.0f;
    static constexpr float ROTATION_LERP_SPEED = 20.0f;

    engine::Ref<engine::Transform> centerPosition;
    // Lateral world units per viewport width of finger travel.
    float inputSpeed = 0.0f;
    float levelXBound = 2.0f;
    float minForwardSpeed = 10.0f;
    float maxForwardSpeed = 140.0f;
    float durationBeforeMaxSpeed = 500.0f;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("centerPosition", &PlayerMoveController::centerPosition),
        engine::Setting("inputSpeed", &PlayerMoveController::inputSpeed),
        engine::Setting("levelXBound", &PlayerMoveController::levelXBound),
        engine::Setting("minForwardSpeed", &PlayerMoveController::minForwardSpeed),
        engine::Setting("maxForwardSpeed", &PlayerMoveController::maxForwardSpeed),
        engine::Setting("durationBeforeMaxSpeed", &PlayerMoveController::durationBeforeMaxSpeed));

    float currentForwardSpeed = 0.0f;

    void Restart();
    void Begin();
    void OnDie();
    // A boost pad: the extra speed holds for 2 s of real time from this call. A later pad replaces the
    // amount but the earlier timer still ends it, since timers are never cancelled.
    void BoostSpeed(float boost);

    bool IsMoving() const { return _isMoving; }
    float OffsetX() const { return _offsetX; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateSpeed();
    void CurveMove();
    void CheckInput();

    float _elapsedTime = 0.0f;
    bool _isMoving = false;
    bool _isTouching = false;
    engine::Vector2 _initialTouchPosition;
    float _offsetX = 0.0f;
    float _initialOffsetX = 0.0f;
    float _boostForwardSpeed = 0.0f;
    engine::Vector3 _defaultPosition;
};

} // namespace bw
