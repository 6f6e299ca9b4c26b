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

// Sorts (rank, item) pairs by rank, keeping the order of equal ranks: a byte-wise radix sort, which takes a
// few passes over the entries whatever their order, where comparison sorts stumble on random scores. A byte
// that is the same in every rank (the high bytes of small scores) costs one counting pass and no move.
template <class Rank, class Item>
void StableSortByRank(std::vector<std::pair<Rank, Item>>& entries) {
    static_assert(std::is_unsigned_v<Rank>);
    std::vector<std::pair<Rank, Item>> sorted(entries.size());
    for (unsigned shift = 0; shift < std::numeric_limits<Rank>::digits; shift += 8) {
        std::array<std::size_t, 256> starts{};
        for (const auto& entry : entries) {
            ++starts[(entry.first >> shift) & 0xff];
        }
        if (starts[(entries.empty() ? 0 : entries.front().first >> shift) & 0xff] == entries.size()) {
            continue;
        }
        std::size_t next = 0;
        for (auto& start : starts) {
            next += std::exchange(start, next);
        }
        for (const auto& entry : entries) {
            sorted[starts[(entry.first >> shift) & 0xff]++] = entry;
        }
        entries.swap(sorted);
    }
}

} // namespace bw
