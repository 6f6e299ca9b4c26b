/*
 * Plays haptic presets as rumble on a game controller. Play asks Controller for a usable device,
 * translates the preset with RumbleFor and passes the two strengths and the duration to SDL. The
 * controller is looked up on each Play, so one that was unplugged is replaced at the next preset.
 */
#include "platform/desktop/controller_haptics.hpp"

#include <SDL.h>

namespace desktop {

Rumble RumbleFor(engine::HapticTypes type) {
    using engine::HapticTypes;
    switch (type) {
    case HapticTypes::Selection:
        return {0, 0x3000, 25};
    case HapticTypes::Success:
        return {0x4000, 0x8000, 120};
    case HapticTypes::Warning:
        return {0x6000, 0x6000, 160};
    case HapticTypes::Failure:
        return {0xC000, 0x4000, 250};
    case HapticTypes::LightImpact:
        return {0x2000, 0x5000, 40};
    case HapticTypes::MediumImpact:
        return {0x6000, 0x8000, 60};
    case HapticTypes::HeavyImpact:
        return {0xFFFF, 0xA000, 90};
    case HapticTypes::RigidImpact:
        return {0x8000, 0xFFFF, 35};
    case HapticTypes::SoftImpact:
        return {0x5000, 0x1000, 80};
    }
    // Reached by a value outside the listed presets; zero strength and duration mean no shaking.
    return {};
}

ControllerHaptics::ControllerHaptics() : _ok(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

ControllerHaptics::~ControllerHaptics() {
    // The controller must be closed while its subsystem is still running.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_ok) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SDL_GameController* ControllerHaptics::Controller() {
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_TRUE) {
        return _controller;
    }
    // The old handle is released before searching, since a detached controller does not come back
    // through it.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    // Without the subsystem the search is skipped. If opening fails, the result is null and the
    // next Play searches again.
    for (int index = 0; _ok && index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) == SDL_TRUE) {
            _controller = SDL_GameControllerOpen(index);
            break;
        }
    }
    return _controller;
}

void ControllerHaptics::Play(engine::HapticTypes type) {
    if (SDL_GameController* controller = Controller()) {
        const Rumble rumble = RumbleFor(type);
        SDL_GameControllerRumble(controller, rumble.lowFrequency, rumble.highFrequency, rumble.durationMs);
    }
}

} // namespace desktop
