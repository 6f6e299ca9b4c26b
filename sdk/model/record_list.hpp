#pragma once

#include "sdk/model/field_table.hpp"
#include "sdk/model/large_page_resource.hpp"
#include "sdk/model/rank_sort.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace bw {

// A decoded array of records that keeps every string and nested record of its items in one arena, so a large
// answer costs no heap allocation per string. Items stay where they were decoded (the arena's blocks are
// never moved, so the list needs no count of the items before it is filled); sorting hands out pointers.
// Copy an item to keep it beyond the list (a copy lives on the default heap).
template <Record T>
class RecordList {
    using Items = std::pmr::deque<T>;

public:
    RecordList() : _storage(std::make_unique<Storage>(0)) {}

    std::size_t Size() const { return _storage->items.size(); }
    bool Empty() const { return _storage->items.empty(); }
    const T& operator[](std::size_t index) const { return _storage->items[index]; }
    typename Items::const_iterator begin() const { return _storage->items.begin(); }
    typename Items::const_iterator end() const { return _storage->items.end(); }

    // Pointers to the items ordered by compare(key(a), key(b)); a stable sort, so items with equal keys keep
    // the answer's order. The keys are taken out first and sorted beside the pointers, so the sort never
    // reaches into the records; integer keys in ascending or descending order are sorted by rank.
    template <class Key, class Compare = std::less<>>
    std::vector<const T*> SortedBy(Key key, Compare compare = {}) const {
        using KeyValue = std::decay_t<std::invoke_result_t<Key&, const T&>>;
        constexpr bool ASCENDING = std::is_same_v<Compare, std::less<>>;
        constexpr bool DESCENDING = std::is_same_v<Compare, std::greater<>>;
        if constexpr (std::is_integral_v<KeyValue> && !std::is_same_v<KeyValue, bool> &&
                      (ASCENDING || DESCENDING)) {
            auto ranked = Keyed([&](const T& item) { return RankOf(std::invoke(key, item), DESCENDING); });
            StableSortByRank(ranked);
            return Pointers(ranked);
        } else {
            auto keyed = Keyed([&](const T& item) { return std::invoke(key, item); });
            std::stable_sort(keyed.begin(), keyed.end(),
                             [&](const auto& a, const auto& b) { return compare(a.first, b.first); });
            return Pointers(keyed);
        }
    }

private:
    // Everything, the items' container included, lives in the arena and is released with it at once: no item
    // is destroyed one by one, since arena memory needs no giving back.
    struct Storage {
        explicit Storage(std::size_t arenaBytes)
            : arena(std::max<std::size_t>(arenaBytes, 1024), LargePageResource::Instance()),
              items(*new (arena.allocate(sizeof(Items), alignof(Items))) Items(&arena)) {}
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;

        std::pmr::monotonic_buffer_resource arena;
        Items& items;
    };

    // (key, index) for every item, in order; an index rather than a pointer keeps a 32-bit key's entry at 8
    // bytes, which halves what the sort moves. The items lie between their nested records, where the hardware
    // prefetcher does not follow, so each is asked for a few items ahead.
    template <class MakeKey>
    auto Keyed(MakeKey makeKey) const {
        constexpr std::size_t AHEAD = 8;
        const Items& items = _storage->items;
        std::vector<std::pair<std::invoke_result_t<MakeKey&, const T&>, std::uint32_t>> keyed;
        keyed.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + AHEAD < items.size()) {
                __builtin_prefetch(&items[i + AHEAD]);
            }
            keyed.emplace_back(makeKey(items[i]), std::uint32_t(i));
        }
        return keyed;
    }
    template <class Keyed>
    std::vector<const T*> Pointers(const Keyed& keyed) const {
        std::vector<const T*> order;
        order.reserve(keyed.size());
        for (const auto& entry : keyed) {
            order.push_back(&_storage->items[entry.second]);
        }
        return order;
    }

    template <Record U>
    friend struct JsonListDecoder;

    std::unique_ptr<Storage> _storage;
};

} // namespace bw
