#include "sdk/model/large_page_resource.hpp"

#include <bit>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace bw {
namespace {

// From one large page up, blocks are mapped here (the heap would map them afresh on every allocation
// anyway); smaller ones come from the heap, which hands them back warm from earlier frees.
constexpr std::size_t MAPPED_BLOCK_BYTES = std::size_t(2) << 20;
// From here up, the few megabytes a large page may hold beyond the list's last record no longer matter.
constexpr std::size_t LARGE_PAGE_BLOCK_BYTES = std::size_t(32) << 20;

// Mappings come in powers of two, so the blocks of lists of about the same size fit one another. Only the
// pages written to become resident, so the rounding costs address space, not memory.
std::size_t MappedSize(std::size_t bytes) {
    return std::bit_ceil(bytes);
}

} // namespace

LargePageResource* LargePageResource::Instance() {
    static LargePageResource s_instance;
    return &s_instance;
}

// Big blocks are mapped from the system with the large-page hint; the rest come from the heap.
void* LargePageResource::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < MAPPED_BLOCK_BYTES) {
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    const std::size_t size = MappedSize(bytes);
    {
        const std::lock_guard lock(_mutex);
        if (_kept != nullptr && _keptSize == size) {
            return std::exchange(_kept, nullptr);
        }
    }
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    // Only a hint: without large pages the block works the same. Smaller blocks keep small pages, which
    // make resident only what the list fills.
    if (size >= LARGE_PAGE_BLOCK_BYTES) {
        (void)madvise(memory, size, MADV_HUGEPAGE);
    }
#endif
    return memory;
}

// The last big block freed is kept for the next list of its size class: its pages are still there, so that
// list is filled without the kernel zeroing fresh ones. It is kept as lazily freed memory, which the kernel
// takes back whenever it runs short (and then hands out zeroed pages again).
void LargePageResource::do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) {
    if (bytes < MAPPED_BLOCK_BYTES) {
        std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
        return;
    }
    const std::size_t size = MappedSize(bytes);
#ifdef MADV_FREE
    (void)madvise(memory, size, MADV_FREE);
#endif
    void* released = memory;
    std::size_t releasedSize = size;
    {
        const std::lock_guard lock(_mutex);
        std::swap(released, _kept);
        std::swap(releasedSize, _keptSize);
    }
    if (released != nullptr) {
        munmap(released, releasedSize);
    }
}

} // namespace bw
