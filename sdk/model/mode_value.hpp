#pragma once

#include "sdk/model/enums.hpp"

namespace bw {

// The one of four per-mode values that belongs to `mode`; none for a value outside the modes.
template <class T>
const T* ForMode(Rarity mode, const T& practice, const T& common, const T& limited, const T& epic) {
    switch (mode) {
    case Rarity::Practice:
        return &practice;
    case Rarity::Common:
        return &common;
    case Rarity::Limited:
        return &limited;
    case Rarity::Epic:
        return &epic;
    }
    return nullptr;
}

} // namespace bw
