#pragma once

#include <string_view>

namespace engine {

// One named value of an enum. An enum is read by name from scene files when a `constexpr EnumEntries(E)`
// function next to it returns an array of these (found by argument lookup).
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

} // namespace engine
