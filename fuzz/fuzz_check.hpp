#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bw::fuzz {

// A property every input must keep; a broken one ends the run as a crash, so the fuzzer keeps the input.
inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
        std::abort();
    }
}

} // namespace bw::fuzz
