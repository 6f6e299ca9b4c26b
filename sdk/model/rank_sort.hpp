#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace bw {

// The unsigned rank of an integer key whose order is the key's: ascending, or descending when `descending`.
template <class Key>
constexpr std::make_unsigned_t<Key> RankOf(Key key, bool descending) {
    using Rank = std::make_unsigned_t<Key>;
    Rank rank = Rank(key);
    if constexpr (std::is_signed_v<Key>) {
        rank ^= Rank(1) << (std::numeric_limits<Rank>::digits - 1);
    }
    return descending ? Rank(~rank) : rank;
}

// Sorts (rank, item) pairs by rank, keeping the order of equal ranks: a radix sort on 11-bit digits, which
// takes a few passes over the entries whatever their order, where comparison sorts stumble on random scores.
// One reading counts every digit; a digit that is the same in every rank (the high bits of small scores) then
// costs nothing, so scores below two million sort in two moving passes.
template <class Rank, class Item>
void StableSortByRank(std::vector<std::pair<Rank, Item>>& entries) {
    static_assert(std::is_unsigned_v<Rank>);
    constexpr unsigned DIGIT_BITS = 11;
    constexpr std::size_t BUCKETS = std::size_t(1) << DIGIT_BITS;
    constexpr unsigned DIGITS = (std::numeric_limits<Rank>::digits + DIGIT_BITS - 1) / DIGIT_BITS;
    const auto digitOf = [](Rank rank, unsigned digit) {
        return std::size_t(rank >> (digit * DIGIT_BITS)) & (BUCKETS - 1);
    };
    if (entries.empty()) {
        return;
    }
    std::vector<std::array<std::size_t, BUCKETS>> counts(DIGITS);
    for (const auto& entry : entries) {
        for (unsigned digit = 0; digit < DIGITS; ++digit) {
            ++counts[digit][digitOf(entry.first, digit)];
        }
    }
    std::vector<std::pair<Rank, Item>> sorted;
    for (unsigned digit = 0; digit < DIGITS; ++digit) {
        auto& starts = counts[digit];
        if (starts[digitOf(entries.front().first, digit)] == entries.size()) {
            continue;
        }
        std::size_t next = 0;
        for (auto& start : starts) {
            next += std::exchange(start, next);
        }
        sorted.resize(entries.size());
        for (const auto& entry : entries) {
            sorted[starts[digitOf(entry.first, digit)]++] = entry;
        }
        entries.swap(sorted);
    }
}

} // namespace bw
