#pragma once

#include "app/breezeway/rider_view.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace bw {

// A headless player: each frame it picks the lateral offset it wants the rider at, or none to keep
// its finger off the screen. A DragDriver turns the choice into touches.
class Bot {
public:
    virtual ~Bot() = default;
    virtual std::optional<float> TargetOffset(const RiderView& view) = 0;
};

// Never touches the screen: the rider runs down the middle.
class StraightBot : public Bot {
public:
    std::optional<float> TargetOffset(const RiderView&) override { return std::nullopt; }
};

// Drags to random offsets for random lengths of time and lifts its finger now and then; draws from
// the engine's random source, so the seed decides everything.
class RandomBot : public Bot {
public:
    static constexpr int MIN_HOLD_FRAMES = 15;
    static constexpr int MAX_HOLD_FRAMES = 120;
    static constexpr float LIFT_CHANCE = 0.2f;

    std::optional<float> TargetOffset(const RiderView& view) override;

private:
    int _framesLeft = 0;
    std::optional<float> _target;
};

// "straight", "greedy" or "random"; none for another name.
std::unique_ptr<Bot> MakeBot(std::string_view name);

} // namespace bw
