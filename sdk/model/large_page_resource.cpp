#include "sdk/model/large_page_resource.hpp"

#include <new>
#include <sys/mman.h>

namespace bw {
namespace {

constexpr std::size_t LARGE_PAGE_BYTES = std::size_t(2) << 20;
// The heap maps blocks this big afresh on every allocation anyway (glibc's largest mmap threshold); smaller
// ones it hands back warm from earlier frees, which beats any page size.
constexpr std::size_t MAPPED_BLOCK_BYTES = std::size_t(32) << 20;

std::size_t Rounded(std::size_t bytes) {
    return (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
}

} // namespace

LargePageResource* LargePageResource::Instance() {
    static LargePageResource s_instance;
    return &s_instance;
}

// Big blocks are mapped from the system with the large-page hint and unmapped when freed; the rest come from
// the heap.
void* LargePageResource::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < MAPPED_BLOCK_BYTES) {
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
    if (bytes < MAPPED_BLOCK_BYTES) {
        std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
    } else {
        munmap(memory, Rounded(bytes));
    }
}

} // namespace bw
