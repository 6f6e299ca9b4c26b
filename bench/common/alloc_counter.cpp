/*
 * Replaces the global new and delete operators with malloc and free plus three process-wide
 * counters: allocations made, bytes live and the highest live total. The operators share Allocate
 * and Release, and the bench functions read the counters. Relaxed atomics suffice because the
 * counters order no other memory.
 */
#include "bench/common/alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::uint64_t> s_allocations{0};
std::atomic<std::uint64_t> s_liveBytes{0};
std::atomic<std::uint64_t> s_peakBytes{0};

void* Allocate(std::size_t size) {
    // malloc may return null for zero bytes, which would be mistaken for a lack of memory.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the total before the addition, so the size is added again: 100 live bytes
    // plus a block of 24 gives 124.
    const auto live = s_liveBytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed) +
                      malloc_usable_size(memory);
    auto peak = s_peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has recorded one at least as high.
    while (live > peak && !s_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return memory;
}

void* TryAllocate(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Release(void* memory) noexcept {
    if (memory != nullptr) {
        // The size must be read before the block is freed. It is the usable size, as in Allocate,
        // so both sides count the same bytes.
        s_liveBytes.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
        std::free(memory);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}

namespace bench {

std::uint64_t AllocationCount() {
    return s_allocations.load(std::memory_order_relaxed);
}
std::uint64_t LiveHeapBytes() {
    return s_liveBytes.load(std::memory_order_relaxed);
}
std::uint64_t PeakHeapBytes() {
    return s_peakBytes.load(std::memory_order_relaxed);
}
// The peak restarts from what is live now, not from zero, since those bytes are still in use.
void ResetPeakHeapBytes() {
    s_peakBytes.store(s_liveBytes.load(std::memory_order_relaxed));
}

} // namespace bench
