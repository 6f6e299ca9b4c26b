#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <array>
#include <vector>

namespace engine {

// Where a camera stands, where it looks and how wide.
struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
};

// How the follow offset turns with the follow target.
enum class BindingMode {
    WorldSpace,              // not at all
    LockToTarget,            // with the target's whole rotation
    LockToTargetWithWorldUp, // with the target's heading only (the camera stays level)
};
constexpr std::array<EnumEntry<BindingMode>, 3> EnumEntries(BindingMode) {
    return {{{BindingMode::WorldSpace, "WorldSpace"},
             {BindingMode::LockToTarget, "LockToTarget"},
             {BindingMode::LockToTargetWithWorldUp, "LockToTargetWithWorldUp"}}};
}

// The follow stage: the camera stands at the follow target plus the follow offset.
struct FollowStage {
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    static constexpr auto Settings = MakeSettings(Setting("followOffset", &FollowStage::followOffset),
                                                  Setting("bindingMode", &FollowStage::bindingMode));
};

// The aim stage: the camera looks at the aim target plus the tracked-object offset (in the target's space).
struct AimStage {
    Vector3 trackedObjectOffset;
    static constexpr auto Settings =
        MakeSettings(Setting("trackedObjectOffset", &AimStage::trackedObjectOffset));
};

class VirtualCamera;

// The virtual cameras of a world that are active and enabled, kept as they come and go so that the camera
// brain never walks the world to find them.
class LiveVirtualCameras {
public:
    const std::vector<VirtualCamera*>& cameras() const { return _cameras; }

private:
    friend class VirtualCamera;
    std::vector<VirtualCamera*> _cameras;
};

// One shot of the camera rig. The live one (highest priority among the enabled, the latest enabled on a tie)
// drives the main camera through its CameraBrain. Without a follow target it stands where its object is;
// without an aim target it keeps its object's rotation.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    float fieldOfView = 60.0f;
    FollowStage followStage;
    AimStage aimStage;

    // The pose this camera asks for now.
    CameraPose Pose() const;
    // The order in which live cameras were enabled (later wins a priority tie).
    long activationOrder() const { return _activationOrder; }

    static constexpr auto Settings = MakeSettings(
        Setting("priority", &VirtualCamera::priority), Setting("follow", &VirtualCamera::follow),
        Setting("lookAt", &VirtualCamera::lookAt), Setting("fieldOfView", &VirtualCamera::fieldOfView),
        Setting("followStage", &VirtualCamera::followStage), Setting("aimStage", &VirtualCamera::aimStage));

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    long _activationOrder = 0;
    LiveVirtualCameras* _registry = nullptr;
};

} // namespace engine
