#pragma once

namespace bw {

// Registers the components that follow the rarity mode with the scene loader. Called once at start-up,
// before any scene or template file is read.
void RegisterCompetitionUiTypes();

} // namespace bw
