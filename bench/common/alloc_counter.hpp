#pragma once

#include <cstdint>

// Counts every global operator new of the process, so benchmarks can report heap allocations per step.
namespace bench {

std::uint64_t AllocationCount();
std::uint64_t LiveHeapBytes();
std::uint64_t PeakHeapBytes();
void ResetPeakHeapBytes();

} // namespace bench
