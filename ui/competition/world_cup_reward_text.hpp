#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/enums.hpp"

#include <array>

namespace bw {

// The prize pool of the current mode's World Cup, in gems: the sum of the game's rewards for the mode,
// or a standing figure while the game is not loaded.
class WorldCupRewardText : public engine::Component {
public:
    // Common, Limited, Epic.
    static constexpr std::array<int, 3> Rewards{386, 1740, 10385};

    void OnRarityChanged(Rarity rarity);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* _text = nullptr;
};

} // namespace bw
