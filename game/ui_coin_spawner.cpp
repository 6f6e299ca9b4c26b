/*
 * Turns each coin-collected event into a pooled icon that flies to a target transform while its
 * scale and alpha change. OnCoinCollected places the icon and starts three tweens; the end of the
 * path tween returns the icon to the pool and calls Pulse on the target. The event is heard only
 * while the component is enabled, and Start prepares the camera and the pool.
 */
#include "game/ui_coin_spawner.hpp"

#include "game/breeze_way_shared.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/engine/ui/image.hpp"
#include "services/pooling_system.hpp"
#include "services/vibration_manager.hpp"

#include <array>

namespace bw {

namespace {
using CoinHandler = Delegate<void(const CoinEventData&)>;
} // namespace

void UICoinSpawner::Start() {
    // A camera assigned in the settings wins; the main camera is the fallback.
    if (!_cam) {
        _cam = engine::Camera::main();
    }
    if (coinTemplate) {
        PoolingSystem::PopulateWithInstances(*coinTemplate, gameObject());
    }
}

void UICoinSpawner::OnEnable() {
    BreezeWayShared::OnCoinCollected.Add(CoinHandler::Bind<&UICoinSpawner::OnCoinCollected>(this));
}

void UICoinSpawner::OnDisable() {
    BreezeWayShared::OnCoinCollected.Remove(CoinHandler::Bind<&UICoinSpawner::OnCoinCollected>(this));
}

void UICoinSpawner::OnCoinCollected(const CoinEventData& data) {
    if (!coinTemplate || !coinTargetOfAttraction || !midPointOfPathAttraction) {
        engine::Log::Warning("UICoinSpawner: template, target or mid point not set", this);
        return;
    }
    engine::Vector3 start = data.position;
    if (data.positionType == CoinEventData::PositionType::World) {
        if (!_cam) {
            engine::Log::Warning("UICoinSpawner: no camera to place a world coin", this);
            return;
        }
        start = _cam->WorldToScreenPoint(data.position);
        // The converted point's z is dropped so that the icon starts at depth zero; screen
        // positions are used as they come.
        start.z = 0.0f;
    }
    // A random offset reads `offset` as the range of each axis, not as a point.
    const engine::Vector2 offset = data.spawnOffset == CoinEventData::SpawnOffset::Random
                                       ? engine::Vector2{engine::Random::Range(data.offset.x, data.offset.y),
                                                         engine::Random::Range(data.offset.x, data.offset.y)}
                                       : data.offset;
    // With Random and an offset of {0, 50}, draws of 12 and 40 give (12, 40, 0).
    const engine::Vector3 pathOffset{offset.x, offset.y, 0.0f};

    // Comes after the checks, so a coin that cannot be shown does not vibrate either.
    VibrationManager::Haptic(engine::HapticTypes::RigidImpact);

    engine::GameObject& icon =
        PoolingSystem::Spawn(*coinTemplate, start, engine::Quaternion::identity(), &transform());
    engine::Transform& iconTransform = icon.transform();
    // A reused icon can still carry the scale its last flight ended with, so the starting scale is
    // written before the tween; the alpha below is reset for the same reason.
    iconTransform.SetLocalScale(engine::Vector3::one() * data.initialScale);
    engine::DOScale(iconTransform, {data.finalScale, data.finalScale, 0.0f}, MOVE_TIME).SetEase(moveEase);
    if (engine::Image* image = icon.GetComponent<engine::Image>()) {
        image->color = {1.0f, 1.0f, 1.0f, data.initialFade};
        // The lambdas hold a raw image pointer, which is why the tween is linked to the image. The
        // fade takes 1 s of the 2 s flight.
        engine::DOFade([image] { return image->color; },
                       [image](const engine::Color& c) { image->color = c; }, data.finalFade, FADE_TIME_SEC)
            .SetEase(moveEase)
            .SetLink(*image);
    }
    // The offset shifts the start and the middle but not the end, so icons spread out on the way
    // and still meet at the target.
    const std::array<engine::Vector3, 3> waypoints{iconTransform.position() + pathOffset,
                                                   midPointOfPathAttraction->position() + pathOffset,
                                                   coinTargetOfAttraction->position()};
    // The path tween dies with the icon's transform, so the icon is alive whenever it completes; two
    // pointers fit std::function's inline buffer, so the pooled tween takes this without allocating.
    engine::DOPath(iconTransform, waypoints, MOVE_TIME, PATH_SAMPLES_PER_SEGMENT)
        .SetEase(moveEase)
        .OnComplete([this, &icon] {
            PoolingSystem::Despawn(&icon);
            Pulse();
        });
}

void UICoinSpawner::Pulse() {
    // Read again here because the target was last checked when the flight began, 2 s earlier.
    engine::Transform* target = coinTargetOfAttraction.get();
    if (target == nullptr) {
        return;
    }
    // The callback runs after the first half, so it holds a Ref it can test instead of a raw
    // pointer.
    engine::Ref<engine::Transform> pulsing(target);
    engine::DOScale(*target, PULSE_SCALE, PULSE_HALF_SEC)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([pulsing] {
            if (pulsing) {
                // Returns to a fixed scale of 1, not to the scale before the pulse, so overlapping
                // pulses do not make the target grow.
                engine::DOScale(*pulsing, 1.0f, PULSE_HALF_SEC).SetEase(engine::Ease::InBounce);
            }
        });
}

} // namespace bw
