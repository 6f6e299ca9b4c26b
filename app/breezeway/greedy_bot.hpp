#pragma once

#include "app/breezeway/bot.hpp"
#include "app/breezeway/bot_track_items.hpp"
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
    // Items are read only this far across the ground from the middle of the sampled curve. Every sample
    // lies within LOOKAHEAD / 2 of the middle along the curve, so an item farther out is LOOKAHEAD / 2 or
    // more from all of them: too far to be both within the lookahead and beside a lane.
    static constexpr float ITEM_REACH = LOOKAHEAD;

    std::optional<float> TargetOffset(const RiderView& view) override;

private:
    using Kind = BotTrackItems::Kind;
    using Item = BotTrackItems::Item;
    // An item placed relative to the curve: distance ahead of the rider and offset to its right.
    struct Placed {
        Kind kind;
        float ahead;
        float lateral;
    };

    void SampleCurve();
    bool Place(const Item& item, Placed& placed) const;
    float LaneScore(float lane, float offset, int cubes) const;
    static bool IsGone(const Item& item);

    BotTrackItems _items;
    std::vector<Placed> _placed;
    std::array<engine::Vector3, SAMPLE_COUNT> _points{};
    std::array<engine::Vector3, SAMPLE_COUNT> _tangents{};
    std::array<engine::Vector3, SAMPLE_COUNT> _rights{};
    std::optional<float> _target;
};

} // namespace bw
