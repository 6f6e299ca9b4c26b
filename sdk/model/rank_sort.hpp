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
// A digit that is the same in every rank (the high bits of small scores) costs one counting pass and no move,
// so scores below two million sort in two passes.
template <class Rank, class Item>
void StableSortByRank(std::vector<std::pair<Rank, Item>>& entries) {
    static_assert(std::is_unsigned_v<Rank>);
    constexpr unsigned DIGIT_BITS = 11;
    constexpr Rank DIGIT_MASK = (Rank(1) << DIGIT_BITS) - 1;
    std::vector<std::pair<Rank, Item>> sorted;
    for (unsigned shift = 0; shift < std::numeric_limits<Rank>::digits; shift += DIGIT_BITS) {
        std::array<std::size_t, std::size_t(1) << DIGIT_BITS> starts{};
        for (const auto& entry : entries) {
            ++starts[(entry.first >> shift) & DIGIT_MASK];
        }
        if (starts[(entries.empty() ? 0 : entries.front().first >> shift) & DIGIT_MASK] == entries.size()) {
            continue;
        }
        std::size_t next = 0;
        for (auto& start : starts) {
            next += std::exchange(start, next);
        }
        sorted.resize(entries.size());
        for (const auto& entry : entries) {
            sorted[starts[(entry.first >> shift) & DIGIT_MASK]++] = entry;
        }
        entries.swap(sorted);
    }
}

} // namespace bw
