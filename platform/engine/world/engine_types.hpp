#pragma once

namespace engine {

// Registers the engine's own component and data-asset types under their names (BoxCollider, Camera,
// AudioSource, ...), so scene files can use them. Call once at start-up; calling again does no harm.
void RegisterEngineTypes();

} // namespace engine
