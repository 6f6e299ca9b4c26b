#pragma once

#include <cstddef>

namespace bw {

// Fills bytes from the calling thread's cryptographically secure generator, seeded once from the
// operating system when the thread first asks, so keys, tokens and IVs cost no file opened per call.
void FillSecureRandom(void* bytes, std::size_t count);

} // namespace bw
