#pragma once

#include "platform/engine/audio/haptics.hpp"

namespace bw {

// The haptic presets the game plays and the on/off switch. Every preset plays at once; whether the
// device vibrates is decided by the haptics backend's switch, which SetHaptics drives.
class VibrationManager {
public:
    static bool IsHaptic() { return s_isHaptic; }

    static void Vibrate() { Haptic(engine::HapticTypes::Selection); }
    static void Haptic(engine::HapticTypes type) { engine::Haptics::PlayPreset(type); }
    static void HapticSuccess() { Haptic(engine::HapticTypes::Success); }
    static void HapticFailure() { Haptic(engine::HapticTypes::Failure); }
    static void HapticSelection() { Haptic(engine::HapticTypes::Selection); }
    static void HapticSoft() { Haptic(engine::HapticTypes::SoftImpact); }
    static void HapticLight() { Haptic(engine::HapticTypes::LightImpact); }
    static void HapticMedium() { Haptic(engine::HapticTypes::MediumImpact); }
    static void HapticHeavy() { Haptic(engine::HapticTypes::HeavyImpact); }

    static void SetHaptics(bool value);
    // Applies IsHaptic to the backend, then plays Success (felt only when on).
    static void SetHapticsActive();
    // Once per run, after the first scene has loaded and before its first frame.
    static void OnAppStart();

private:
    static inline bool s_isHaptic = true;
};

} // namespace bw
