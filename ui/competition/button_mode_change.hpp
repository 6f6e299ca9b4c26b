#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

// One of the two mode arrows. They cycle Common -> Limited -> Epic -> Common to the right and back to the
// left, and never select Practice: from Practice the right arrow gives Common and the left one Epic.
class ButtonModeChange : public engine::Component {
public:
    bool isLeft = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("isLeft", &ButtonModeChange::isLeft));

    static void ChangeMode(bool left);
    void ChangeModeLeft() { ChangeMode(true); }
    void ChangeModeRight() { ChangeMode(false); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _button = nullptr;
};

} // namespace bw
