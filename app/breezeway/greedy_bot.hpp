#pragma once

#include "app/breezeway/bot.hpp"
#include "game/cube_controller.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/math.hpp"

#include <array>
#include <vector>

namespace bw {

// Looks along the level curve in front of the rider and steers to the lane that promises the most:
// cubes and zips draw it, walls and lava push it away, and a wall as tall as the stack is never taken.
class GreedyBot : public Bot {
public:
    static constexpr float LOOKAHEAD = 40.0f;
    static constexpr float SAMPLE_STEP = 2.0f;
    static constexpr int SAMPLE_COUNT = static_cast<int>(LOOKAHEAD / SAMPLE_STEP) + 1;
    // Centre distance below which the rider's one-unit stack touches an item in a lane.
    static constexpr float LANE_REACH = 0.95f;

    std::optional<float> TargetOffset(const RiderView& view) override;

private:
    enum class Kind { Cube, Zip, Wall, Lava };
    struct Item {
        Kind kind;
        engine::Ref<engine::Component> source;
    };
    // An item placed relative to the curve: distance ahead of the rider and offset to its right.
    struct Placed {
        Kind kind;
        float ahead;
        float lateral;
    };

    void RefreshItems(const LevelController& level);
    void SampleCurve();
    bool Place(const Item& item, Placed& placed) const;
    float LaneScore(float lane, float offset, int cubes) const;
    static bool IsGone(const Item& item);

    std::vector<Item> _items;
    std::vector<Placed> _placed;
    const engine::GameObject* _lastChunk = nullptr;
    std::size_t _chunkCount = 0;
    std::array<engine::Vector3, SAMPLE_COUNT> _points{};
    std::array<engine::Vector3, SAMPLE_COUNT> _tangents{};
    std::array<engine::Vector3, SAMPLE_COUNT> _rights{};
    std::optional<float> _target;
};

} // namespace bw
