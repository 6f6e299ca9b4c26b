#pragma once

#include "flow/coin_event_data.hpp"
#include "flow/currency_event.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/render/camera.hpp"

namespace bw {

// Shows each icon of the shared coin event rising and then flying into its target.
class InGameZipAttractor : public engine::Component {
public:
    static constexpr float RISE_PIXELS = 250.0f;
    static constexpr float STEP_SEC = 0.5f;
    static constexpr float DESTROY_DELAY_SEC = 2.0f;

    engine::Ref<engine::GameObject> coinIconTemplate;
    engine::Ref<engine::Transform> to;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("coinIconTemplate", &InGameZipAttractor::coinIconTemplate),
                             engine::Setting("to", &InGameZipAttractor::to));

    void OnGetCoin(CoinEventData data);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> _mainCam;
    // The event subscribed to, so that leaving never has to reach (or re-create) the shared assets.
    engine::Ref<CurrencyEvent> _subscribed;
};

} // namespace bw
