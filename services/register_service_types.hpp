#pragma once

namespace bw {

// Registers every service component and data asset with the scene loader, under its class name.
void RegisterServiceTypes();

} // namespace bw
