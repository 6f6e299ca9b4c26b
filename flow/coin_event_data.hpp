/*
 * Holds the description of one coin flight as a plain value with usable defaults. Callers chain
 * the With methods, which change the object in place and return it, so a later call overrides an
 * earlier one. The settings table and the enum name tables below expose the same data by name, and
 * must be kept in step with the fields and enumerators.
 */
#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <array>
#include <string>

namespace bw {

// The payload of every coin event: where a coin icon starts and how it looks on its flight.
class CoinEventData {
public:
    enum class PositionType { World = 0, Screen = 1 };
    enum class SpawnOffset { Fixed = 0, Random = 1 };

    int amount = 1;
    PositionType positionType = PositionType::World;
    // Its meaning depends on positionType, so the two have to change together; the position
    // setters write both.
    engine::Vector3 position{};
    SpawnOffset spawnOffset = SpawnOffset::Fixed;
    engine::Vector2 offset{};
    // By default the icon shrinks from 1.5 to 1.0 while its fade value rises from 0.2 to 0.5.
    float initialScale = 1.5f;
    float finalScale = 1.0f;
    float initialFade = 0.2f;
    float finalFade = 0.5f;

    // Replaces any screen position set before: one event holds a single position in a single
    // space.
    CoinEventData& WithWorldPosition(const engine::Vector3& v) {
        positionType = PositionType::World;
        position = v;
        return *this;
    }
    CoinEventData& WithScreenPosition(const engine::Vector3& v) {
        positionType = PositionType::Screen;
        position = v;
        return *this;
    }
    // Mode and offset are stored as a pair here too, so choosing a fixed offset discards an
    // earlier random one.
    CoinEventData& WithFixedSpawnOffset(const engine::Vector2& o) {
        spawnOffset = SpawnOffset::Fixed;
        offset = o;
        return *this;
    }
    CoinEventData& WithRandomSpawnOffset(const engine::Vector2& o) {
        spawnOffset = SpawnOffset::Random;
        offset = o;
        return *this;
    }
    CoinEventData& WithAmount(int n) {
        amount = n;
        return *this;
    }
    CoinEventData& WithInitialScale(float s) {
        initialScale = s;
        return *this;
    }
    CoinEventData& WithFinalScale(float s) {
        finalScale = s;
        return *this;
    }
    CoinEventData& WithInitialFade(float a) {
        initialFade = a;
        return *this;
    }
    CoinEventData& WithFinalFade(float a) {
        finalFade = a;
        return *this;
    }

    // Each data field has one entry here, so a new field needs its own line to be reachable by
    // name.
    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("amount", &CoinEventData::amount),
                             engine::Setting("positionType", &CoinEventData::positionType),
                             engine::Setting("position", &CoinEventData::position),
                             engine::Setting("spawnOffset", &CoinEventData::spawnOffset),
                             engine::Setting("offset", &CoinEventData::offset),
                             engine::Setting("initialScale", &CoinEventData::initialScale),
                             engine::Setting("finalScale", &CoinEventData::finalScale),
                             engine::Setting("initialFade", &CoinEventData::initialFade),
                             engine::Setting("finalFade", &CoinEventData::finalFade));
};

// The unnamed argument only selects the overload for its enum type. A new enumerator needs an
// entry and a larger array size.
constexpr std::array<engine::EnumEntry<CoinEventData::PositionType>, 2>
EnumEntries(CoinEventData::PositionType) {
    return {{{CoinEventData::PositionType::World, "World"}, {CoinEventData::PositionType::Screen, "Screen"}}};
}

constexpr std::array<engine::EnumEntry<CoinEventData::SpawnOffset>, 2>
EnumEntries(CoinEventData::SpawnOffset) {
    return {{{CoinEventData::SpawnOffset::Fixed, "Fixed"}, {CoinEventData::SpawnOffset::Random, "Random"}}};
}

// For event log lines: the amount and where the coin starts.
std::string ValueText(const CoinEventData& data);

} // namespace bw
