/*
 * Follows the haptics variable only while enabled and hands its value to VibrationManager;
 * OnDisable must bind the same method and object as OnEnable to remove the callback.
 */
#include "services/vibration_setter.hpp"

#include "services/vibration_manager.hpp"

namespace bw {

void VibrationSetter::OnHapticChange() {
    if (isHapticVar) {
        VibrationManager::SetHaptics(isHapticVar->v());
    }
}

void VibrationSetter::OnEnable() {
    if (isHapticVar) {
        isHapticVar->AddOnChange(Action::Bind<&VibrationSetter::OnHapticChange>(this));
    }
}

void VibrationSetter::OnDisable() {
    if (isHapticVar) {
        isHapticVar->RemoveOnChange(Action::Bind<&VibrationSetter::OnHapticChange>(this));
    }
}

} // namespace bw
