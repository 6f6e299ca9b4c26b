#pragma once

namespace bw {

// Registers the account screens and guards with the scene loader. Called once at start-up, before any
// scene or template file is read.
void RegisterAccountUiTypes();

} // namespace bw
