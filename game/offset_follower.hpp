/*
 * Declares the follower's settings and its running state. Following needs a target, an offset
 * measured from it and `isFollowing` set; the settings then choose which axes take the target's
 * values and on which kind of step.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/math/math.hpp"

namespace bw {

// Keeps this object at a fixed offset from a target, axis by axis, every frame or every physics step.
class OffsetFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> toFollow;
    // When false, Start neither measures the offset nor begins to follow; SetFollow and Continue
    // have to be called instead.
    bool followOnStart = true;
    bool onPhysicsStep = false;
    bool followPosition = true;
    // The freeze flags for position count only while `followPosition` is on, and those for
    // rotation only while `followRotation` is on.
    bool freezePosX = false;
    bool freezePosY = false;
    bool freezePosZ = false;
    bool followRotation = false;
    bool freezeRotX = false;
    bool freezeRotY = false;
    bool freezeRotZ = false;
    // Affects frozen axes only; free axes do not use it.
    bool lerp = false;
    // Multiplied by a time step in seconds to give the blend factor, so at 0 a lerped frozen axis
    // takes the target's value.
    float deltaTimeLerp = 0.0f;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("toFollow", &OffsetFollower::toFollow),
                             engine::Setting("followOnStart", &OffsetFollower::followOnStart),
                             engine::Setting("onPhysicsStep", &OffsetFollower::onPhysicsStep),
                             engine::Setting("followPosition", &OffsetFollower::followPosition),
                             engine::Setting("freezePosX", &OffsetFollower::freezePosX),
                             engine::Setting("freezePosY", &OffsetFollower::freezePosY),
                             engine::Setting("freezePosZ", &OffsetFollower::freezePosZ),
                             engine::Setting("followRotation", &OffsetFollower::followRotation),
                             engine::Setting("freezeRotX", &OffsetFollower::freezeRotX),
                             engine::Setting("freezeRotY", &OffsetFollower::freezeRotY),
                             engine::Setting("freezeRotZ", &OffsetFollower::freezeRotZ),
                             engine::Setting("lerp", &OffsetFollower::lerp),
                             engine::Setting("deltaTimeLerp", &OffsetFollower::deltaTimeLerp));

    bool isFollowing = false;
    engine::Vector3 offset;

    // Measures the offset anew from where both objects stand now, or zeroes it for a null target.
    // It does not touch `isFollowing`.
    void SetFollow(engine::Transform* target);
    void Continue() { isFollowing = true; }
    void Stop() { isFollowing = false; }
    // Does not check `isFollowing`, so a direct call moves the object even while following is
    // stopped.
    void UpdateData(bool usePhysics);
    // A frozen axis keeps its own value `to`, or with `lerp` moves from `from` toward it.
    float ApplyValue(float from, float to, bool usePhysics) const;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace bw
