/*
 * Makes bots by name and holds the random bot's choice, which stays the same until its frame
 * counter runs out and a new one is drawn.
 */
#include "app/breezeway/bot.hpp"

#include "app/breezeway/greedy_bot.hpp"
#include "platform/engine/math/random.hpp"

namespace bw {

std::optional<float> RandomBot::TargetOffset(const RiderView& view) {
    if (_framesLeft <= 0) {
        // The + 1 is there so that MAX_HOLD_FRAMES itself can be drawn.
        _framesLeft = engine::Random::Range(MIN_HOLD_FRAMES, MAX_HOLD_FRAMES + 1);
        // Without a move component the bound is 0, so the target is the middle.
        const float bound = view.move() != nullptr ? view.move()->levelXBound : 0.0f;
        if (engine::Random::value() < LIFT_CHANCE) {
            _target.reset();
        } else {
            _target = engine::Random::Range(-bound, bound);
        }
    }
    --_framesLeft;
    return _target;
}

std::unique_ptr<Bot> MakeBot(std::string_view name) {
    if (name == "straight") {
        return std::make_unique<StraightBot>();
    }
    if (name == "greedy") {
        return std::make_unique<GreedyBot>();
    }
    if (name == "random") {
        return std::make_unique<RandomBot>();
    }
    return nullptr;
}

} // namespace bw
