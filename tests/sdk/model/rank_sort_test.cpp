/*
 * Checks that sorting by unsigned ranks gives the same order as std::stable_sort on the original
 * keys. RankOf turns a key and a direction into a rank, StableSortByRank orders the pairs by rank,
 * and the index carried in each pair reveals where an item came from. Random, extreme, nearly
 * uniform and empty inputs are run in both directions.
 */
#include "sdk/model/rank_sort.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The ranks sort like the keys, and equal keys keep their first order, checked against std::stable_sort.
template <class Key>
void ExpectSortedLikeStableSort(const std::vector<Key>& keys, bool descending) {
    std::vector<std::pair<std::make_unsigned_t<Key>, std::size_t>> ranked;
    std::vector<std::pair<Key, std::size_t>> expected;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The direction is already part of the rank, so the sort itself takes no comparison and
        // runs upwards in both cases.
        ranked.emplace_back(bw::RankOf(keys[i], descending), i);
        expected.emplace_back(keys[i], i);
    }
    bw::StableSortByRank(ranked);
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    ASSERT_EQ(ranked.size(), expected.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // Comparing the original indices also catches swapped ties, which comparing the keys would
        // miss.
        EXPECT_EQ(ranked[i].second, expected[i].second) << "at " << i;
    }
}

TEST(RankSort, OrdersSignedAndUnsignedKeysBothWaysAndKeepsTiesInOrder) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::vector<std::int32_t> scores(5000);
    for (auto& score : scores) {
        // 5000 scores drawn from the 2000 values -1000 to 999 are bound to contain many ties, on
        // both sides of zero.
        score = std::int32_t(random() % 2000) - 1000;
    }
    scores.insert(scores.end(), {INT32_MIN, INT32_MAX, 0, -1, INT32_MIN, INT32_MAX});
    std::vector<std::int64_t> ticks(3000);
    for (auto& tick : ticks) {
        // The shift spreads the ticks over 52 bits, so the order also depends on bytes above the
        // lower 32 bits.
        tick = std::int64_t(random()) << 20 | std::int64_t(random() % 4);
    }
    std::vector<std::uint32_t> small(300, 5u); // every byte alike: nothing moves
    // The one smaller key comes last, so sorting upwards has to carry it past 300 equal keys
    // without disturbing them.
    small.push_back(4u);
    for (const bool descending : {false, true}) {
        ExpectSortedLikeStableSort(scores, descending);
        ExpectSortedLikeStableSort(ticks, descending);
        ExpectSortedLikeStableSort(small, descending);
        ExpectSortedLikeStableSort(std::vector<std::int32_t>{}, descending);
    }
}

} // namespace
