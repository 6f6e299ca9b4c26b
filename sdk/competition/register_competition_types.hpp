#pragma once

namespace bw {

// Registers the competition services that scenes place with the scene loader. Called once at start-up,
// before any scene or template file is read.
void RegisterCompetitionTypes();

} // namespace bw
