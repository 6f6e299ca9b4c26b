#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "ui/popup.hpp"

namespace bw {

// A button that opens one popup.
class OpenPopupButton : public engine::Component {
public:
    Popup popup = Popup::SignIn;

    static constexpr auto Settings = engine::MakeSettings(engine::Setting("popup", &OpenPopupButton::popup));

protected:
    void Awake() override;
};

} // namespace bw
