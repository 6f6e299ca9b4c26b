#pragma once

#include "flow/panel_visibility.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/sequence.hpp"
#include "platform/engine/ui/text.hpp"

#include <string>

namespace bw {

// "3", "2", "1", "GO" before a level, one unit of 1/speed seconds each; Gameplay is entered as "GO" shows.
// The animation is built once and replayed each time the component is enabled on a shown panel; it holds
// while the component is disabled, so a countdown left for home asks for Gameplay no more.
class PregameCountdown : public engine::Component {
public:
    static constexpr int SKIPS_TO_START = 3;

    engine::Ref<engine::Text> countdownText;
    float speed = 2.0f;
    // Looked up on this object when not set; without one the panel counts as shown.
    engine::Ref<PanelVisibility> _canvasAnimator;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("countdownText", &PregameCountdown::countdownText),
                             engine::Setting("speed", &PregameCountdown::speed),
                             engine::Setting("_canvasAnimator", &PregameCountdown::_canvasAnimator));

    // A tap on the countdown screen: the third one starts the level at once.
    void Skip();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildSequence();
    void AppendStep(float startUnit, const std::string& label);
    void ShowLabel(const std::string& label);

    engine::Sequence _sequence;
    int _skipCount = 0;
};

} // namespace bw
