#pragma once

#include "flow/coin_event_data.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/camera_brain.hpp"
#include "platform/engine/tween/easing.hpp"

namespace bw {

// Flies a coin icon from each collected zip's screen position along a curve into the zip counter,
// which pulses as the icon arrives. Icons come from a pool that starts with those placed under it.
class UICoinSpawner : public engine::Component {
public:
    static constexpr float MOVE_TIME = 2.0f;
    static constexpr float FADE_TIME_SEC = 1.0f;
    static constexpr int PATH_SAMPLES_PER_SEGMENT = 5;
    static constexpr float PULSE_SCALE = 1.15f;
    static constexpr float PULSE_HALF_SEC = 0.05f;

    engine::Ref<engine::GameObject> coinTemplate;
    engine::Ref<engine::Transform> coinTargetOfAttraction;
    engine::Ref<engine::Transform> midPointOfPathAttraction;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::Ref<engine::Camera> _cam;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("coinTemplate", &UICoinSpawner::coinTemplate),
        engine::Setting("coinTargetOfAttraction", &UICoinSpawner::coinTargetOfAttraction),
        engine::Setting("midPointOfPathAttraction", &UICoinSpawner::midPointOfPathAttraction),
        engine::Setting("moveEase", &UICoinSpawner::moveEase), engine::Setting("_cam", &UICoinSpawner::_cam));

    void OnCoinCollected(const CoinEventData& data);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pulse();
};

} // namespace bw
