/*
 * Keeps one static haptics flag and passes it to the backend: SetHaptics stores a new value first,
 * while SetHapticsActive applies the stored one, as OnAppStart does.
 */
#include "services/vibration_manager.hpp"

#include "platform/engine/base/log.hpp"

#include <string>

namespace bw {

void VibrationManager::SetHaptics(bool value) {
    s_isHaptic = value;
    engine::Haptics::SetHapticsActive(value);
}

void VibrationManager::SetHapticsActive() {
    engine::Haptics::SetHapticsActive(s_isHaptic);
    HapticSuccess();
}

void VibrationManager::OnAppStart() {
    engine::Log::Message(std::string("Setting haptics to ") + (s_isHaptic ? "True" : "False"));
    SetHapticsActive();
}

} // namespace bw
