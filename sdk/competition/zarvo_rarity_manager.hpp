#pragma once

#include "flow/static_event.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// The gameplay's view of the rarity mode: the look of the run follows OnRarityChanged, which the level
// flow feeds from ZarvoRarity while it is enabled.
class ZarvoRarityManager {
public:
    static inline StaticEvent<Rarity> OnRarityChanged;

    static Rarity CurrentRarity();
    static void OnRarityChange(Rarity value);
};

} // namespace bw
