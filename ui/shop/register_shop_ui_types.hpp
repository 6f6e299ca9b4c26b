#pragma once

namespace bw {

// Registers the shop's components with the scene loader. Called once at start-up, before any scene or
// template file is read.
void RegisterShopUiTypes();

} // namespace bw
