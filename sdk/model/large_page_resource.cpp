#include "sdk/model/large_page_resource.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace bw {
namespace {

constexpr std::size_t LARGE_PAGE_BYTES = std::size_t(2) << 20;

} // namespace

LargePageResource* LargePageResource::Instance() {
    static LargePageResource s_instance;
    return &s_instance;
}

void* LargePageResource::do_allocate(std::size_t bytes, std::size_t alignment) {
    // Blocks smaller than a large page gain nothing from one.
    if (bytes < LARGE_PAGE_BYTES) {
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    const std::size_t rounded = (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
    void* memory = std::aligned_alloc(std::max(alignment, LARGE_PAGE_BYTES), rounded);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    // Only a hint: without large pages the block works the same.
    (void)madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return memory;
}

void LargePageResource::do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) {
    if (bytes < LARGE_PAGE_BYTES) {
        std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
    } else {
        std::free(memory);
    }
}

} // namespace bw
