#pragma once

#include <string_view>
#include <vector>

namespace engine {

// The named presets of the haptics backend, numbered as the backend numbers them.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

std::string_view HapticName(HapticTypes type);

// What really vibrates (the desktop's game controller); headless runs have none.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticTypes type) = 0;
};

// The device's haptics: presets are felt only while the global switch is on. The headless backend keeps
// the presets felt, in order.
class Haptics {
public:
    static void PlayPreset(HapticTypes type);
    static void SetHapticsActive(bool active) { s_active = active; }
    static bool hapticsActive() { return s_active; }

    static const std::vector<HapticTypes>& felt() { return s_felt; }
    // nullptr (the default) vibrates nothing.
    static void SetBackend(HapticsBackend* backend) { s_backend = backend; }
    // Back to a fresh device: switch on, nothing felt.
    static void Reset();

private:
    static inline bool s_active = true;
    static inline std::vector<HapticTypes> s_felt;
    static inline HapticsBackend* s_backend = nullptr;
};

} // namespace engine
