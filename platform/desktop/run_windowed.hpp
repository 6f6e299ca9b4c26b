#pragma once

#include "platform/desktop/desktop_backend.hpp"

#include <filesystem>
#include <functional>

namespace desktop {

struct RunOptions {
    BackendOptions backend;
    // Stop after this many frames; 0 runs until the window is closed.
    int frames = 0;
    // Written from the last frame when set.
    std::filesystem::path screenshot;
    // Every frame lasts 1/60 s of real time whatever the clock says, so pictures are reproducible.
    bool fixedStep = false;
    // A key other than Escape, a click or a touch.
    std::function<void()> onPress;
    // Runs once the window, audio and rumble are installed, before the first frame (the game's start-up,
    // so that its first sounds and pulses reach the device); false ends the run with 1.
    std::function<bool()> start;
    // After each frame, once it was shown.
    std::function<void()> afterFrame;
};

// Plays `world` in a window until it is closed (or for `frames` frames). 0 on success; 1 (with a log line)
// when no window could be opened or the screenshot could not be written.
int RunWindowed(engine::World& world, const RunOptions& options);

} // namespace desktop
