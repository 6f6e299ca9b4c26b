#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/gradient.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// The rider's trail: it emits from level start until the rider stops, is cleared between runs and takes
// the colours of the rarity mode (Practice shares Common's).
class TrailController : public engine::Component {
public:
    engine::Gradient trailCommonGradient;
    engine::Gradient trailLimitedGradient;
    engine::Gradient trailEpicGradient;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("trailCommonGradient", &TrailController::trailCommonGradient),
                             engine::Setting("trailLimitedGradient", &TrailController::trailLimitedGradient),
                             engine::Setting("trailEpicGradient", &TrailController::trailEpicGradient));

    void ChangeTrailColors(Rarity rarity);
    void OnStart();
    void OnDie();
    void OnReset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TrailRenderer* _trail = nullptr;
};

} // namespace bw
