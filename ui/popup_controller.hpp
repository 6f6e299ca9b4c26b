#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/image.hpp"

namespace bw {

// A modal popup: its body pops in with an overshoot over a background that darkens the screen. The
// animations run on real time, so a popup opens and closes while the game is paused; every Show replays
// the pop-in from nothing.
class PopupController : public engine::Component {
public:
    static constexpr float ANIM_SEC = 0.25f;
    static constexpr float BACKGROUND_ALPHA = 0.85f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> body;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("background", &PopupController::background),
                             engine::Setting("body", &PopupController::body));

    void Show();
    void Hide();
    // Between a Show and the next Hide.
    bool IsOpen() const { return _open; }

protected:
    void Awake() override;

private:
    engine::Vector3 BodyScale() const;
    void StopAnimations();

    bool _open = false;
};

} // namespace bw
