#pragma once

#include "flow/currency_event.hpp"
#include "platform/engine/base/ref.hpp"
#include "sdk/model/account_records.hpp"
#include "toolbox/singleton_component.hpp"
#include "toolbox/so_event.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// The data assets every screen and the gameplay share: currencies, score and the shared events.
// The accessors give nullptr when the scene left a setting empty.
class SharedSOs : public SingletonComponent<SharedSOs> {
public:
    engine::Ref<IntVar> hardCurrency;
    engine::Ref<IntVar> softCurrency;
    engine::Ref<IntVar> score;
    engine::Ref<CurrencyEvent> onCoinCollected;
    engine::Ref<FloatSOEvent> onScreenShake;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("hardCurrency", &SharedSOs::hardCurrency),
                             engine::Setting("softCurrency", &SharedSOs::softCurrency),
                             engine::Setting("score", &SharedSOs::score),
                             engine::Setting("onCoinCollected", &SharedSOs::onCoinCollected),
                             engine::Setting("onScreenShake", &SharedSOs::onScreenShake));

    static IntVar* HardCurrency() { return Instance().hardCurrency.get(); }
    static IntVar* SoftCurrency() { return Instance().softCurrency.get(); }
    static IntVar* Score() { return Instance().score.get(); }
    static CurrencyEvent* OnCoinCollected() { return Instance().onCoinCollected.get(); }
    static FloatSOEvent* OnScreenShake() { return Instance().onScreenShake.get(); }

protected:
    // The balances follow the cached user (0 and 0 without one).
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const User* user);
};

} // namespace bw
