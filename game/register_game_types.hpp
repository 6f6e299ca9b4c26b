#pragma once

namespace bw {

// The layer of everything the rider can stand on (floors, raised floors, stair tops).
inline constexpr int GROUND_LAYER = 8;
inline constexpr const char* GROUND_LAYER_NAME = "Ground";

// Registers the game's component types (and those of the level flow and toolbox beneath it) with the
// scene loader and names the game's layers. Call once at start-up.
void RegisterGameTypes();

} // namespace bw
