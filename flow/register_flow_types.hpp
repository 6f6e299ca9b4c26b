#pragma once

namespace bw {

// Registers the game-flow components and data assets with the scene loader, toolbox types included.
// Called once at start-up, before any scene or template file is read.
void RegisterFlowTypes();

} // namespace bw
