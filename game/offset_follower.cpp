/*
 * Moves and turns an object after a target. The offset is measured once, in Start or SetFollow,
 * and UpdateData then adds it to the target's position on each step. Update and FixedUpdate both
 * lead there, but `onPhysicsStep` lets only one of them through, so the object is not moved twice.
 */
#include "game/offset_follower.hpp"

#include "platform/engine/math/mathf.hpp"
#include "platform/engine/time/time.hpp"

namespace bw {

namespace {
constexpr float FULL_TURN_DEG = 360.0f;

// Brings each angle into the range from 0 up to 360, so both rotations are expressed alike: -30
// becomes 330 and 370 becomes 10.
engine::Vector3 WrappedEuler(const engine::Vector3& eulerDeg) {
    return {engine::Mathf::Repeat(eulerDeg.x, FULL_TURN_DEG),
            engine::Mathf::Repeat(eulerDeg.y, FULL_TURN_DEG),
            engine::Mathf::Repeat(eulerDeg.z, FULL_TURN_DEG)};
}
} // namespace

void OffsetFollower::Start() {
    if (followOnStart && toFollow) {
        // The distance the two objects have at this moment is what following preserves.
        offset = transform().position() - toFollow->position();
        isFollowing = true;
    }
}

void OffsetFollower::Update() {
    if (isFollowing && !onPhysicsStep) {
        UpdateData(false);
    }
}

void OffsetFollower::FixedUpdate() {
    if (isFollowing && onPhysicsStep) {
        UpdateData(true);
    }
}

void OffsetFollower::SetFollow(engine::Transform* target) {
    toFollow = target;
    offset = target != nullptr ? transform().position() - target->position() : engine::Vector3::zero();
}

void OffsetFollower::UpdateData(bool usePhysics) {
    engine::Transform* target = toFollow.get();
    if (target == nullptr) {
        return;
    }
    engine::Transform& own = transform();
    if (followPosition) {
        engine::Vector3 wanted = target->position() + offset;
        const engine::Vector3 current = own.position();
        // A free axis takes the target's value at once; only a frozen one goes through ApplyValue.
        wanted.x = freezePosX ? ApplyValue(wanted.x, current.x, usePhysics) : wanted.x;
        wanted.y = freezePosY ? ApplyValue(wanted.y, current.y, usePhysics) : wanted.y;
        wanted.z = freezePosZ ? ApplyValue(wanted.z, current.z, usePhysics) : wanted.z;
        own.SetPosition(wanted);
    }
    if (followRotation) {
        engine::Vector3 wanted = WrappedEuler(target->eulerAngles());
        const engine::Vector3 current = WrappedEuler(own.eulerAngles());
        wanted.x = freezeRotX ? ApplyValue(wanted.x, current.x, usePhysics) : wanted.x;
        wanted.y = freezeRotY ? ApplyValue(wanted.y, current.y, usePhysics) : wanted.y;
        wanted.z = freezeRotZ ? ApplyValue(wanted.z, current.z, usePhysics) : wanted.z;
        own.SetEulerAngles(wanted);
    }
}

float OffsetFollower::ApplyValue(float from, float to, bool usePhysics) const {
    if (!lerp) {
        return to;
    }
    // The per-frame path eases by the fixed step too; inside a physics step the frame time reads it.
    const float stepSec = usePhysics ? engine::Time::deltaTime() : engine::Time::fixedDeltaTime();
    // With `from` 10, `to` 4, a step of 0.02 s and `deltaTimeLerp` 10, the factor is 0.2 and the
    // result 8.8. The clamp keeps the result between the two values.
    return from + (to - from) * engine::Mathf::Clamp01(stepSec * deltaTimeLerp);
}

} // namespace bw
