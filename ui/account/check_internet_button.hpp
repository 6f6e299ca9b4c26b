#pragma once

#include "flow/loader.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/net/reachability_probe.hpp"
#include "platform/engine/time/routine.hpp"
#include "ui/account/own_button_click.hpp"

namespace bw {

// The lost-connection popup's retry: after a second of loading the popup closes when the backend's host
// answers, otherwise the button shakes and the popup stays.
class CheckInternetButton : public OwnButtonClick {
public:
    static constexpr float CHECK_SEC = 1.0f;

    CheckInternetButton() = default;
    // A copy (a template's) keeps the settings and starts with a probe and a check of its own.
    CheckInternetButton(const CheckInternetButton& other) : OwnButtonClick(other), loader(other.loader) {}

    engine::Ref<Loader> loader;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("loader", &CheckInternetButton::loader));

    void OnClick() override;

private:
    engine::Routine CheckAfterASecond();

    engine::ReachabilityProbe _probe;
    engine::RoutineHandle _check;
};

} // namespace bw
