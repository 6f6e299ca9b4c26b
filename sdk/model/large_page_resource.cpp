#include "sdk/model/large_page_resource.hpp"

#include <new>
#include <sys/mman.h>

namespace bw {
namespace {

constexpr std::size_t LARGE_PAGE_BYTES = std::size_t(2) << 20;

std::size_t Rounded(std::size_t bytes) {
    return (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
}

} // namespace

LargePageResource* LargePageResource::Instance() {
    static LargePageResource s_instance;
    return &s_instance;
}

// Big blocks are mapped from the system and unmapped when freed, so they never linger in the heap's free
// lists; smaller ones gain nothing from a large page and come from the heap.
void* LargePageResource::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < LARGE_PAGE_BYTES) {
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void* memory = mmap(nullptr, Rounded(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    // Only a hint: without large pages the block works the same.
    (void)madvise(memory, Rounded(bytes), MADV_HUGEPAGE);
#endif
    return memory;
}

void LargePageResource::do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) {
    if (bytes < LARGE_PAGE_BYTES) {
        std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
    } else {
        munmap(memory, Rounded(bytes));
    }
}

} // namespace bw
