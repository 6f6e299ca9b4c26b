/*
 * A plain value that describes one coin event, with defaults that make an untouched instance one
 * coin at a world position.
 */
#pragma once

#include "platform/engine/math.hpp"

namespace bw {

// Payload of every coin event: where a collected zip's icon starts and how it looks on its way.
class CoinEventData {
public:
    // The space of `position`: a World position still has to be projected to the screen, a Screen
    // one is used as it is.
    enum class PositionType { World = 0, Screen = 1 };
    enum class SpawnOffset { Fixed = 0, Random = 1 };

    int amount = 1;
    PositionType positionType = PositionType::World;
    engine::Vector3 position;
    SpawnOffset spawnOffset = SpawnOffset::Fixed;
    engine::Vector2 offset;
    float initialScale = 1.5f;
    float finalScale = 1.0f;
    float initialFade = 0.2f;
    float finalFade = 0.5f;

    // The setters return this object, so a reference obtained from a temporary must not outlive
    // the full expression.
    CoinEventData& WithWorldPosition(const engine::Vector3& value);
    CoinEventData& WithScreenPosition(const engine::Vector3& value);
    CoinEventData& WithFixedSpawnOffset(const engine::Vector2& value);
    CoinEventData& WithRandomSpawnOffset(const engine::Vector2& value);
    CoinEventData& WithAmount(int value);
    CoinEventData& WithInitialScale(float value);
    CoinEventData& WithFinalScale(float value);
    CoinEventData& WithInitialFade(float value);
    CoinEventData& WithFinalFade(float value);
};

} // namespace bw
