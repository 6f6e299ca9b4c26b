#pragma once

#include "sdk/model/field_table.hpp"
#include "sdk/model/large_page_resource.hpp"

#include <algorithm>
#include <memory>
#include <span>

namespace bw {

// A decoded array of records that keeps every string and nested record of its items in one arena, so a large
// answer costs no heap allocation per string. Items stay where they were decoded; sorting hands out
// pointers. Copy an item to keep it beyond the list (a copy lives on the default heap).
template <Record T>
class RecordList {
public:
    RecordList() : _storage(std::make_unique<Storage>(0)) {}

    std::span<const T> Items() const { return _storage->items; }
    std::size_t Size() const { return _storage->items.size(); }
    bool Empty() const { return _storage->items.empty(); }
    const T& operator[](std::size_t index) const { return _storage->items[index]; }

    // Pointers to the items ordered by less(a, b); a stable sort, so equal items keep the answer's order.
    template <class Less>
    std::vector<const T*> SortedBy(Less less) const {
        std::vector<const T*> order;
        order.reserve(Size());
        for (const T& item : _storage->items) {
            order.push_back(&item);
        }
        std::stable_sort(order.begin(), order.end(), [&](const T* a, const T* b) { return less(*a, *b); });
        return order;
    }

private:
    // Everything, the item vector included, lives in the arena and is released with it at once: no item is
    // destroyed one by one, since arena memory needs no giving back.
    struct Storage {
        explicit Storage(std::size_t arenaBytes)
            : arena(std::max<std::size_t>(arenaBytes, 1024), LargePageResource::Instance()),
              items(*new (arena.allocate(sizeof(Items), alignof(Items))) Items(&arena)) {}
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;

        using Items = std::pmr::vector<T>;
        std::pmr::monotonic_buffer_resource arena;
        Items& items;
    };

    template <Record U>
    friend struct JsonListDecoder;

    std::unique_ptr<Storage> _storage;
};

} // namespace bw
