#pragma once

#include "platform/engine/audio/haptics.hpp"

#include <cstdint>

typedef struct _SDL_GameController SDL_GameController;

namespace desktop {

// How a preset shakes a game controller's two motors.
struct Rumble {
    std::uint16_t lowFrequency = 0;
    std::uint16_t highFrequency = 0;
    std::uint32_t durationMs = 0;
};
Rumble RumbleFor(engine::HapticTypes type);

// Haptic presets felt on the first connected game controller; with none connected, nothing happens.
class ControllerHaptics : public engine::HapticsBackend {
public:
    ControllerHaptics();
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;
    ~ControllerHaptics() override;

    void Play(engine::HapticTypes type) override;

private:
    SDL_GameController* Controller();

    SDL_GameController* _controller = nullptr;
    bool _ok = false;
};

} // namespace desktop
