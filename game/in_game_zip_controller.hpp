#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/animator.hpp"

#include <string>

namespace bw {

// A zip lying on the track: the rider's touch collects it once and it disappears after its "get"
// animation.
class InGameZipController : public engine::Component {
public:
    static constexpr float DESTROY_DELAY_SEC = 2.0f;
    static constexpr float PICKUP_ICON_SCALE = 2.0f;

    std::string playerTag;
    engine::Ref<engine::Animator> animator;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("playerTag", &InGameZipController::playerTag),
                             engine::Setting("animator", &InGameZipController::animator));

    void Collect();
    bool IsCollected() const { return _collected; }

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _collected = false;
};

} // namespace bw
