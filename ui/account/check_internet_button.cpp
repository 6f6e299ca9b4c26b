/*
 * Retries the connection on a click. OnClick shows the loader, starts the probe and launches a
 * coroutine that waits for the result, hides the loader, records the reachability for the engine
 * and then closes the popup or shakes the button.
 */
#include "ui/account/check_internet_button.hpp"

#include "platform/engine/input/device.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "ui/popup_singleton.hpp"

namespace bw {

void CheckInternetButton::OnClick() {
    if (loader) {
        loader->Show();
    }
    _probe.Start(ZarvoProperties::ApiUrl());
    // Stopping the previous check first keeps repeated clicks from leaving several coroutines that
    // would each act on the result.
    StopCoroutine(_check);
    _check = StartCoroutine(CheckAfterASecond());
}

// A probe still under way after the second keeps the loader until it ends (at most its time-out).
engine::Routine CheckInternetButton::CheckAfterASecond() {
    co_await engine::WaitForSecondsRealtime{CHECK_SEC};
    co_await engine::WaitWhile{
        [this] { return _probe.Poll() == engine::ReachabilityProbe::Result::Probing; }};
    if (loader) {
        loader->Hide();
    }
    // Any ending other than Reachable counts as no connection. The LAN value below only means
    // reachable; the probe's result does not tell the kind of network.
    const bool reachable = _probe.Poll() == engine::ReachabilityProbe::Result::Reachable;
    engine::Application::SetInternetReachability(
        reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                  : engine::NetworkReachability::NotReachable);
    if (reachable) {
        PopupSingleton::Hide(Popup::LostConnection);
    } else {
        engine::DOShakePosition(transform(), 0.5f, 10.0f, 20, 90.0f, false, true);
    }
}

} // namespace bw
