/*
 * Chainable setters for the coin payload: each stores its value and returns the same object, so an
 * event can be built and passed on in one expression. The position and spawn offset setters also
 * switch the matching mode, so mode and vector cannot drift apart.
 */
#include "game/coin_event_data.hpp"

namespace bw {

CoinEventData& CoinEventData::WithWorldPosition(const engine::Vector3& value) {
    positionType = PositionType::World;
    position = value;
    return *this;
}

CoinEventData& CoinEventData::WithScreenPosition(const engine::Vector3& value) {
    positionType = PositionType::Screen;
    position = value;
    return *this;
}

CoinEventData& CoinEventData::WithFixedSpawnOffset(const engine::Vector2& value) {
    spawnOffset = SpawnOffset::Fixed;
    offset = value;
    return *this;
}

// Stores the mode and the vector; no random number is drawn here.
CoinEventData& CoinEventData::WithRandomSpawnOffset(const engine::Vector2& value) {
    spawnOffset = SpawnOffset::Random;
    offset = value;
    return *this;
}

CoinEventData& CoinEventData::WithAmount(int value) {
    amount = value;
    return *this;
}

CoinEventData& CoinEventData::WithInitialScale(float value) {
    initialScale = value;
    return *this;
}

CoinEventData& CoinEventData::WithFinalScale(float value) {
    finalScale = value;
    return *this;
}

CoinEventData& CoinEventData::WithInitialFade(float value) {
    initialFade = value;
    return *this;
}

CoinEventData& CoinEventData::WithFinalFade(float value) {
    finalFade = value;
    return *this;
}

} // namespace bw
