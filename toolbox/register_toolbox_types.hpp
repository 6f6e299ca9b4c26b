#pragma once

namespace bw {

// Registers every toolbox data asset and component with the scene loader, under its class name.
void RegisterToolboxTypes();

} // namespace bw
