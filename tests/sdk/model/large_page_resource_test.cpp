#include "sdk/model/large_page_resource.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr std::size_t BIG = std::size_t(40) << 20;

TEST(LargePageResource, KeepsTheLastBigBlockForTheNextOfItsSize) {
    auto* resource = bw::LargePageResource::Instance();
    void* first = resource->allocate(BIG);
    std::memset(first, 1, 4096);
    resource->deallocate(first, BIG);

    void* again = resource->allocate(BIG - 4096); // the same size class
    EXPECT_EQ(again, first);
    void* other = resource->allocate(BIG); // nothing kept any more
    EXPECT_NE(other, again);
    resource->deallocate(other, BIG);
    void* doubled = resource->allocate(2 * BIG); // another size class: the kept block stays kept
    EXPECT_NE(doubled, other);
    std::memset(doubled, 2, 2 * BIG);
    resource->deallocate(doubled, 2 * BIG); // now kept instead of the other one
    void* doubledAgain = resource->allocate(2 * BIG);
    EXPECT_EQ(doubledAgain, doubled);
    resource->deallocate(doubledAgain, 2 * BIG);
    resource->deallocate(again, BIG - 4096);

    void* small = resource->allocate(1024); // from the heap
    std::memset(small, 3, 1024);
    resource->deallocate(small, 1024);
}

} // namespace
