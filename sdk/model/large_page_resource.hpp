#pragma once

#include <memory_resource>
#include <mutex>

namespace bw {

// The upstream of a decoded list's arena: big blocks that the kernel may back with large pages, so filling
// tens of megabytes of fresh records costs a few hundred page faults instead of tens of thousands. The last
// big block given back is kept for the next list of about its size, whose records then land on pages that
// are already there instead of pages the kernel must zero first; the kernel may still reclaim them.
class LargePageResource final : public std::pmr::memory_resource {
public:
    static LargePageResource* Instance();

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::mutex _mutex;
    void* _kept = nullptr;
    std::size_t _keptSize = 0;
};

} // namespace bw
