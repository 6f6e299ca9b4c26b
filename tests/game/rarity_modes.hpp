#pragma once

#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"

namespace bw::test {

// Sets the current mode and hands the change to the gameplay, as the level flow's bridge does.
inline void ChangeRarity(Rarity mode) {
    ZarvoRarity::SetCurrent(mode);
    ZarvoRarityManager::OnRarityChange(mode);
}

// The process starts in Practice; every test leaves it there too.
class RarityReset {
public:
    RarityReset() { ZarvoRarity::Reset(); }
    ~RarityReset() { ZarvoRarity::Reset(); }
    RarityReset(const RarityReset&) = delete;
    RarityReset& operator=(const RarityReset&) = delete;
};

} // namespace bw::test
