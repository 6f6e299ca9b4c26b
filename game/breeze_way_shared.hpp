#pragma once

#include "flow/coin_event_data.hpp"
#include "flow/static_event.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/math/math.hpp"

namespace engine {
class BezierPathMath;
}

namespace bw {

// The runner's shared run-time state and events, one of each for the whole game.
class BreezeWayShared {
public:
    static inline StaticEvent<> OnPlayerDied;
    static inline StaticEvent<> OnPlayerCollectedCube;
    static inline StaticEvent<> OnPlayerLostCube;
    static inline StaticEvent<const CoinEventData&> OnCoinCollected;

    // Position and tangent by distance on the live level's curve; none until a level is built.
    static inline engine::Ref<engine::BezierPathMath> levelCurveMath;
    static inline int NbCubes = 0;
    // World units travelled along the level curve since the run was reset.
    static inline float DistanceDone = 0.0f;
    static inline bool IsTouching = false;
    // Latest drag position in viewport units (0 to 1 across the screen).
    static inline engine::Vector2 TouchingPos;

    // Index of the solo level to play next; every read and write goes to the store.
    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int value);

    static constexpr const char* CURRENT_LEVEL_INDEX_KEY = "BreezeWayCurrentLevelIndex";

    // Back to the state of a fresh start (events emptied, values zeroed); the stored index is kept.
    static void Reset();
};

} // namespace bw
