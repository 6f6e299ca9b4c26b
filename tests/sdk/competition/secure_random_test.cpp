/*
 * Draws 16-byte blocks on several threads and on the main thread and checks that they all differ
 * and that none is all zero.
 */
#include "sdk/competition/secure_random.hpp"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace bw::test {
namespace {

using Block = std::array<unsigned char, 16>;

// The block starts as zeros, so a fill that writes nothing is caught by the last check.
Block Draw() {
    Block block{};
    FillSecureRandom(block.data(), block.size());
    return block;
}

// Each thread seeds its own generator: a seed shared or fixed would repeat blocks across threads or
// draws.
TEST(SecureRandomTest, DrawsDifferAcrossCallsAndThreads) {
    constexpr int THREADS = 4;
    constexpr int DRAWS = 8;
    std::vector<std::vector<Block>> drawn(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < DRAWS; ++i) {
                // Each thread appends only to its own inner vector, and the outer one keeps its
                // size, so no lock is needed.
                drawn[static_cast<std::size_t>(t)].push_back(Draw());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<Block> distinct;
    for (const auto& blocks : drawn) {
        distinct.insert(blocks.begin(), blocks.end());
    }
    distinct.insert(Draw());
    // 4 threads times 8 draws plus the main thread's one make 33 blocks; a single repeat shrinks
    // the set.
    EXPECT_EQ(distinct.size(), std::size_t{THREADS * DRAWS + 1});
    EXPECT_EQ(distinct.count(Block{}), 0u);
}

} // namespace
} // namespace bw::test
