#include "sdk/analytics/remote_config_base.hpp"

#include "platform/engine/base/ref.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/sdk/product_analytics.hpp"

namespace bw {

void RemoteConfigBase::OnEnable() {
    StartCoroutine(RefreshWhenInitialized());
}

void RemoteConfigBase::OnDisable() {
    StopAllCoroutines();
}

engine::Routine RemoteConfigBase::RefreshWhenInitialized() {
    co_await engine::WaitUntil{[] { return platform_sdk::ProductAnalytics::IsByteBrewInitialized(); }};
    // The refresh may answer after this object is gone; whether it succeeded or not, the values it
    // holds (fresh, cached or none) are the ones to act on.
    platform_sdk::ProductAnalytics::RemoteConfigsUpdated([alive = engine::Ref<RemoteConfigBase>(this)](bool) {
        if (alive) {
            alive->UpdateCallback();
        }
    });
}

} // namespace bw
