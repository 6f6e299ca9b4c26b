#pragma once

#include <secp256k1.h>

namespace bw::L2Tools {

// The process-wide libsecp256k1 context, created and randomised on first use; read-only afterwards, so
// any thread may share it.
const secp256k1_context* Secp256k1Context();

} // namespace bw::L2Tools
