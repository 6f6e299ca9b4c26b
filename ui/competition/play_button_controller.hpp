#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

// The home screen's play button: showing it picks the mode (Common signed in, Practice otherwise, with
// the sign-in popup), and a click opens the next solo level.
class PlayButtonController : public engine::Component {
public:
    static constexpr float POP_DELAY_SEC = 0.5f;

    void PopIn();
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Button* _button = nullptr;
};

} // namespace bw
