#pragma once

#include "app/breezeway/headless_run.hpp"
#include "app/breezeway/window_size.hpp"
#include "platform/engine/core/frame_service.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

// A bot's run in a window: the run the headless game plays with the same settings (so the same result),
// every gameplay frame shown, and the last one written to `screenshot` when one is named. The result,
// also when the window was closed early; none when the window, the run or the picture failed (the reason is
// logged).
std::optional<RunResult> WatchBotRun(const HeadlessRunSettings& settings, WindowSize size,
                                     const std::filesystem::path& screenshot);

struct PlayerGameSettings {
    std::uint32_t seed = 1;
    std::filesystem::path assetFolder;
    // The solo level to go on from; none for the stored one.
    std::optional<int> level;
    // The World Cup is opened for the player once home shows: signed out the offline practice run, signed
    // in the compete screen with its World Cup button.
    bool worldCup = false;
    // The rarity mode chosen on the home state when it is first shown; none keeps the mode of the start.
    std::optional<Rarity> mode;
    // Close the window after this many frames, each 1/60 s long; 0 when the player closes it.
    int frames = 0;
    WindowSize size;
    // Stepped with the game's frames when given: the links other programs hand over.
    engine::FrameService* links = nullptr;
    // A screen of ScreenOpener's opened once the home state is first shown; empty for none.
    std::string screen;
    // Written from the last frame when set.
    std::filesystem::path screenshot;
};

struct PlayerGameOutcome {
    int exitCode = 0;
    // The last run played, or the one in progress when the window closed; none when no run began.
    std::optional<RunResult> lastRun;
};

// The player's game: the screens' buttons open the levels (the home play button the next solo level, the
// stored one or `level` when given), the mouse or touches steer, and the end screen's buttons lead on.
// Progress is kept in the player's local store. The exit code is 0 when the window was closed, 1 when none
// opened, the picture could not be written or the screen would not open.
PlayerGameOutcome PlayWindowed(const PlayerGameSettings& settings);

} // namespace bw
