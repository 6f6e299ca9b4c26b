#pragma once

#include "app/breezeway/headless_run.hpp"

#include <filesystem>
#include <optional>

namespace bw {

// The game in a window. A picture run: the bot plays the run as headless, every gameplay frame shown,
// and the last one is written to `screenshot` as a PNG. 0 on success, 1 when the window, the run or the
// file failed (the reason is logged).
int RunWindowedPicture(const HeadlessRunSettings& settings, const std::filesystem::path& screenshot);

// The player's game: from the home state a key, click or touch opens the next solo level (the stored one,
// or `level` when given), the mouse or touches steer, and at a level's end the next press goes home and on
// to the following level. Progress is kept in the player's local store. 0 when the window is closed.
int PlayWindowed(std::uint32_t seed, const std::filesystem::path& assetFolder, std::optional<int> level);

} // namespace bw
