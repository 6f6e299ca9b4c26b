/*
 * Drives the rider along the level curve while a run is on. Begin starts the motion, OnDie stops
 * it, and Restart also puts the rider back at its first position. In each frame the speed is
 * computed first, then the distance grows by it and the curve is sampled there, and last the touch
 * is read, so a sideways move shows in the next frame. The distance lives in BreezeWayShared,
 * where other code can read it.
 */
#include "game/player_move_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/path/bezier_path_math.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "toolbox/transform_extensions.hpp"

namespace bw {

void PlayerMoveController::Start() {
    // Has to be stored before Restart, which moves the rider to it.
    _defaultPosition = transform().position();
    Restart();
}

void PlayerMoveController::OnEnable() {
    BreezeWayShared::OnPlayerDied.Add(Action::Bind<&PlayerMoveController::OnDie>(this));
    ZarvoGameManager::OnReturnToHome.Add(Action::Bind<&PlayerMoveController::Restart>(this));
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&PlayerMoveController::Begin>(this));
}

void PlayerMoveController::OnDisable() {
    BreezeWayShared::OnPlayerDied.Remove(Action::Bind<&PlayerMoveController::OnDie>(this));
    ZarvoGameManager::OnReturnToHome.Remove(Action::Bind<&PlayerMoveController::Restart>(this));
    ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&PlayerMoveController::Begin>(this));
}

void PlayerMoveController::Restart() {
    // Stopped as at a run's end, also when the run was left before it.
    OnDie();
    _boostForwardSpeed = 0.0f;
    transform().SetPositionAndRotation(_defaultPosition, engine::Quaternion::identity());
    BreezeWayShared::DistanceDone = 0.0f;
    _offsetX = 0.0f;
    _initialOffsetX = 0.0f;
    _isTouching = false;
}

void PlayerMoveController::Begin() {
    // The ramp starts over with every run.
    _elapsedTime = 0.0f;
    _isMoving = true;
    currentForwardSpeed = minForwardSpeed;
    _boostForwardSpeed = 0.0f;
}

void PlayerMoveController::OnDie() {
    _isMoving = false;
    currentForwardSpeed = 0.0f;
}

void PlayerMoveController::BoostSpeed(float boost) {
    _boostForwardSpeed = boost;
    engine::DOVirtual::DelayedCall(BOOST_DURATION_SEC, [this] { _boostForwardSpeed = 0.0f; }).SetLink(*this);
}

void PlayerMoveController::Update() {
    if (!_isMoving) {
        return;
    }
    UpdateSpeed();
    CurveMove();
    CheckInput();
}

void PlayerMoveController::UpdateSpeed() {
    _elapsedTime += engine::Time::deltaTime();
    // The share of the ramp done, held at 1 once the duration has passed. With the default speeds
    // of 10 and 140 over 500 s, 250 s gives 0.5 and a speed of 75; a boost of 20 makes it 95.
    const float t = engine::Mathf::Clamp01(_elapsedTime / durationBeforeMaxSpeed);
    currentForwardSpeed = minForwardSpeed + (maxForwardSpeed - minForwardSpeed) * t + _boostForwardSpeed;
}

void PlayerMoveController::CurveMove() {
    const float deltaSec = engine::Time::deltaTime();
    // Distance is counted even when there is no curve to place the rider on.
    BreezeWayShared::DistanceDone += currentForwardSpeed * deltaSec;
    engine::BezierPathMath* curve = BreezeWayShared::levelCurveMath.get();
    if (curve == nullptr) {
        return;
    }
    engine::Transform& rider = transform();
    // Kept from the present position, because the curve decides only x and z here.
    const float height = rider.position().y;
    const engine::PathSample sample = curve->Sample(BreezeWayShared::DistanceDone);
    // The sideways offset is laid along this vector, square to the direction of travel, so it
    // follows the bends.
    const engine::Vector3 right = Vector3Utils::Right(sample.tangent, engine::Vector3::up());
    const engine::Vector3 position{sample.position.x + right.x * _offsetX, height + right.y * _offsetX,
                                   sample.position.z + right.z * _offsetX};
    // Turns part of the way toward the tangent: a frame of 0.02 s covers 0.4 of the remaining
    // turn, and from 0.05 s on the turn is completed at once.
    const engine::Quaternion rotation =
        engine::Quaternion::Lerp(rider.rotation(), QuaternionExtensions::LookRotation(sample.tangent),
                                 engine::Mathf::Clamp01(deltaSec * ROTATION_LERP_SPEED));
    rider.SetPositionAndRotation(position, rotation);
    // Gets the same point without the sideways offset, so it stays on the middle of the track.
    if (centerPosition) {
        centerPosition->SetPositionAndRotation({sample.position.x, height, sample.position.z}, rotation);
    }
}

void PlayerMoveController::CheckInput() {
    if (!BreezeWayShared::IsTouching) {
        _isTouching = false;
        return;
    }
    const engine::Vector2 touch = BreezeWayShared::TouchingPos;
    // The first frame of a touch only sets the anchor, so the rider does not jump to the finger.
    if (!_isTouching) {
        _isTouching = true;
        _initialTouchPosition = touch;
        _initialOffsetX = _offsetX;
        return;
    }
    // Travel is measured from the anchor, not from the last frame. With `inputSpeed` 4, an anchor
    // offset of 1.5 and 0.25 of travel, the result is 2.5, which the default bound cuts to 2;
    // moving back by 0.05 then gives 1.8.
    float offset = _initialOffsetX + (touch.x - _initialTouchPosition.x) * inputSpeed;
    if (offset > levelXBound || offset < -levelXBound) {
        // Re-anchored at the edge, so turning the finger back moves away from the edge at once.
        offset = engine::Mathf::Clamp(offset, -levelXBound, levelXBound);
        _initialTouchPosition = touch;
        _initialOffsetX = offset;
    }
    _offsetX = offset;
}

} // namespace bw
