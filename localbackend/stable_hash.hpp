#pragma once

#include <cstdint>
#include <string_view>

namespace bw {

// FNV-1a: the same text gives the same number on every run and machine, which keeps the computer
// players' seeded scores reproducible.
constexpr std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

} // namespace bw
