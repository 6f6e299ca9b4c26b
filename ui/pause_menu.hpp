#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"
#include "ui/popup_controller.hpp"

namespace bw {

// The pause overlay: its popup is open exactly while the application is paused. Resume lifts the pause;
// Home lifts it and leaves a level that is being played for the home screen, the level rebuilt as after an
// end screen. `popup` defaults to the popup on this object.
class PauseMenu : public engine::Component {
public:
    engine::Ref<PopupController> popup;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> homeButton;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("popup", &PauseMenu::popup),
                             engine::Setting("resumeButton", &PauseMenu::resumeButton),
                             engine::Setting("homeButton", &PauseMenu::homeButton));

    static void Resume();
    static void GoHome();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Follow(bool paused);

    engine::Application::SubscriptionId _subscription = 0;
};

} // namespace bw
