/*
 * Names the presets and plays them under one process-wide switch; while it is off, a preset is
 * neither recorded nor sent to the backend.
 */
#include "platform/engine/audio/haptics.hpp"

#include <array>

namespace engine {

std::string_view HapticName(HapticTypes type) {
    // The enum value is the index, so the order must match HapticTypes: 4 gives LightImpact.
    static constexpr std::array<std::string_view, 9> NAMES = {"Selection",   "Success",     "Warning",
                                                              "Failure",     "LightImpact", "MediumImpact",
                                                              "HeavyImpact", "RigidImpact", "SoftImpact"};
    const auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

void Haptics::PlayPreset(HapticTypes type) {
    if (s_active) {
        s_felt.push_back(type);
        if (s_backend != nullptr) {
            s_backend->Play(type);
        }
    }
}

void Haptics::Reset() {
    // The backend stays set.
    s_active = true;
    s_felt.clear();
}

} // namespace engine
