/*
 * Checks a nullable string that keeps absent and empty apart and can hold its text in an arena.
 * One test lets the arena die while strings copied out of it live on, then compares their text and
 * buffers.
 */
#include "sdk/model/record_string.hpp"

#include <gtest/gtest.h>
#include <memory_resource>
#include <optional>

namespace {

TEST(RecordString, AbsentEmptyAndTextAreThreeDifferentValues) {
    const bw::String absent;
    const bw::String empty("");
    const bw::String text("ann");
    EXPECT_FALSE(absent);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_NE(absent, empty);
    EXPECT_NE(empty, text);
    EXPECT_EQ(text, bw::String(std::string("ann")));
    EXPECT_EQ(*text, "ann");
    EXPECT_EQ(absent.value_or("none"), "none");
    EXPECT_EQ(bw::String(std::nullopt), absent);
    // A default string_view has a null data pointer, yet it must give the empty value and not the
    // absent one.
    EXPECT_EQ(bw::String(std::string_view()), empty);
}

TEST(RecordString, CopiesOwnTheirTextAndOutliveTheArena) {
    std::optional<bw::String> copy;
    bw::String moved;
    {
        std::pmr::monotonic_buffer_resource arena;
        bw::String inArena = bw::String::InArena("kept beyond the arena", arena);
        copy = inArena;
        moved = std::move(inArena);
        EXPECT_EQ(*moved, "kept beyond the arena");
        moved = *copy; // the arena's text is left for the arena to release
    }
    EXPECT_EQ(**copy, "kept beyond the arena");
    EXPECT_EQ(*moved, "kept beyond the arena");
    // Equal text at different addresses shows that copy assignment duplicated the buffer instead
    // of sharing it.
    EXPECT_NE(moved->data(), (*copy)->data());

    bw::String assigned("first");
    // Self-assignment must not release the old text before copying from it.
    assigned = assigned;
    EXPECT_EQ(*assigned, "first");
    assigned.reset();
    EXPECT_FALSE(assigned);
}

} // namespace
