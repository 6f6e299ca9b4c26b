/*
 * Turns the track ahead into a sideways target for the rider. Each call refreshes the items,
 * samples the curve from the distance done, places the nearby items relative to those samples and
 * scores every whole-number lane within the level's bound. The order matters: placing reads the
 * samples, and scoring reads the placed items. Samples and placements are rebuilt on each call,
 * while the last target is kept so that the next call can favour it.
 */
#include "app/breezeway/greedy_bot.hpp"

#include "game/breeze_way_shared.hpp"
#include "game/cube_controller.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/engine/path/bezier_path_math.hpp"
#include "toolbox/transform_extensions.hpp"

#include <cmath>
#include <limits>

namespace bw {

namespace {
// What an item in a lane is worth, before the weight of its distance.
constexpr float CUBE_VALUE = 4.0f;
constexpr float ZIP_VALUE = 2.0f;
constexpr float WALL_BLOCK_COST = 6.0f;
constexpr float LAVA_COST = 8.0f;
// Still 200 at the far end of the lookahead, where the weight is 0.2: as much as fifty cubes right
// at the rider.
constexpr float FATAL_COST = 1000.0f;
// Moving across lanes takes time: a small cost per unit keeps the rider from wavering.
constexpr float MOVE_COST = 0.3f;
// A new lane must beat the current one by this much to be taken.
constexpr float SWITCH_MARGIN = 0.5f;
// Blocks this close along the curve belong to the same wall.
constexpr float WALL_DEPTH = 1.5f;

// 1 at the rider, 0.5 at 10 units, 0.2 at 40. The clamp keeps an item just behind the rider from
// weighing more than 1.
float DistanceWeight(float ahead) {
    return 1.0f / (1.0f + std::max(ahead, 0.0f) / 10.0f);
}
} // namespace

std::optional<float> GreedyBot::TargetOffset(const RiderView& view) {
    const LevelController* level = view.level();
    // Without a level, a rider or a curve there is no target, and the last one stays as it was.
    if (level == nullptr || view.move() == nullptr || !BreezeWayShared::levelCurveMath) {
        return std::nullopt;
    }
    _items.Refresh(level->levelChunks());
    SampleCurve();
    _placed.clear();
    _items.ForEachNear(_points[SAMPLE_COUNT / 2], ITEM_REACH, [this](const Item& item) {
        Placed placed{};
        // IsGone comes first because Place reads the source's transform, which a vanished item no
        // longer has.
        if (!IsGone(item) && Place(item, placed)) {
            _placed.push_back(placed);
        }
    });
    const float offset = view.OffsetX();
    const int cubes = view.CubeCount();
    // Rounded down so that no lane lies outside the bound: 2.5 gives the five lanes -2 to 2.
    const auto bound = static_cast<int>(std::floor(view.move()->levelXBound));
    float bestLane = _target.value_or(0.0f);
    // The last target is scored afresh against the present items, then given the margin: at 3.0,
    // another lane needs more than 3.5. The first call starts from lane 0.
    float bestScore = LaneScore(bestLane, offset, cubes) + SWITCH_MARGIN;
    for (int lane = -bound; lane <= bound; ++lane) {
        const auto candidate = static_cast<float>(lane);
        const float score = LaneScore(candidate, offset, cubes);
        if (score > bestScore) {
            bestScore = score;
            bestLane = candidate;
        }
    }
    _target = bestLane;
    return _target;
}

bool GreedyBot::IsGone(const Item& item) {
    engine::Component* source = item.source.get();
    if (source == nullptr || !source->gameObject().activeInHierarchy()) {
        return true;
    }
    // The casts are unchecked, so an item's kind must match the component it was made from; walls
    // and lava share one controller.
    switch (item.kind) {
    case Kind::Cube:
        return static_cast<CubeController*>(source)->IsCollected();
    case Kind::Zip:
        return static_cast<InGameZipController*>(source)->IsCollected();
    case Kind::Wall:
    case Kind::Lava:
        return static_cast<WallController*>(source)->IsUsed();
    }
    return true;
}

// Fills 21 samples, 0 to 40 units ahead of the rider. It dereferences the curve, so the caller
// checks that first.
void GreedyBot::SampleCurve() {
    engine::BezierPathMath& curve = *BreezeWayShared::levelCurveMath;
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const engine::PathSample sample =
            curve.Sample(BreezeWayShared::DistanceDone + SAMPLE_STEP * static_cast<float>(i));
        _points[at] = sample.position;
        _tangents[at] = sample.tangent;
        _rights[at] = Vector3Utils::Right(sample.tangent, engine::Vector3::up());
    }
}

bool GreedyBot::Place(const Item& item, Placed& placed) const {
    const engine::Vector3 position = item.source->transform().position();
    // The nearest sample is sought across the ground only, so an item's height does not affect
    // which one is picked.
    std::size_t nearest = 0;
    float nearestSqr = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const float dx = position.x - _points[i].x;
        const float dz = position.z - _points[i].z;
        if (dx * dx + dz * dz < nearestSqr) {
            nearestSqr = dx * dx + dz * dz;
            nearest = i;
        }
    }
    // The nearest sample gives the coarse distance and the tangent the rest: sample 3 and 0.5
    // along its tangent make 6.5 ahead.
    const engine::Vector3 fromCurve = position - _points[nearest];
    placed.kind = item.kind;
    placed.ahead =
        SAMPLE_STEP * static_cast<float>(nearest) + engine::Vector3::Dot(fromCurve, _tangents[nearest]);
    placed.lateral = engine::Vector3::Dot(fromCurve, _rights[nearest]);
    // The small allowance behind zero keeps an item the rider is just passing.
    return placed.ahead > -0.5f && placed.ahead < LOOKAHEAD;
}

float GreedyBot::LaneScore(float lane, float offset, int cubes) const {
    float score = -MOVE_COST * std::abs(lane - offset);
    // The nearest wall must be known before the main loop, which counts only the blocks within
    // WALL_DEPTH of it; the items come in no order this could rely on.
    float nearestWall = std::numeric_limits<float>::max();
    for (const Placed& item : _placed) {
        if (std::abs(item.lateral - lane) < LANE_REACH && item.kind == Kind::Wall) {
            nearestWall = std::min(nearestWall, item.ahead);
        }
    }
    int nearestWallHeight = 0;
    for (const Placed& item : _placed) {
        const bool inLane = std::abs(item.lateral - lane) < LANE_REACH;
        // Crossing lanes sweeps the stack through them: a wall right ahead on the way costs too.
        const bool onTheWay = item.ahead < 4.0f && (item.lateral - lane) * (item.lateral - offset) < 0.0f;
        // The product above is negative only for an item strictly between rider and lane: at
        // offset -1, lane 2 and lateral 0 it is -2 times 1. Such an item costs if it is a wall or
        // lava, but a cube or zip there earns nothing.
        if (!inLane && !onTheWay) {
            continue;
        }
        const float weight = DistanceWeight(item.ahead);
        switch (item.kind) {
        case Kind::Cube:
            score += inLane ? CUBE_VALUE * weight : 0.0f;
            break;
        case Kind::Zip:
            score += inLane ? ZIP_VALUE * weight : 0.0f;
            break;
        case Kind::Wall:
            score -= WALL_BLOCK_COST * weight;
            // Blocks merely on the way, or of a wall farther back, add their cost but not to this
            // height.
            if (inLane && item.ahead - nearestWall < WALL_DEPTH) {
                ++nearestWallHeight;
            }
            break;
        case Kind::Lava:
            score -= LAVA_COST * weight;
            break;
        }
    }
    // Three blocks are fatal to three cubes but not to four. The first test keeps a lane without
    // walls from counting as fatal when the stack is empty.
    if (nearestWallHeight > 0 && nearestWallHeight >= cubes) {
        score -= FATAL_COST * DistanceWeight(nearestWall);
    }
    return score;
}

} // namespace bw
