#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "ui/popup.hpp"

namespace bw {

// A button that closes one popup: the cross in a popup's corner.
class ClosePopupButton : public engine::Component {
public:
    Popup popup = Popup::SignIn;

    static constexpr auto Settings = engine::MakeSettings(engine::Setting("popup", &ClosePopupButton::popup));

protected:
    void Awake() override;
};

} // namespace bw
