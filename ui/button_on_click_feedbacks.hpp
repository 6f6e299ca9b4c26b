#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// How a button feels when clicked: a punch of its scale, a spin kick, the "click" sound and the selection
// haptic. A new click cuts the previous feedback short and starts again from rest.
class ButtonOnClickFeedbacks : public engine::Component {
public:
    static constexpr float PUNCH_SEC = 0.5f;
    static constexpr int PUNCH_VIBRATO = 6;
    static constexpr float PUNCH_ELASTICITY = 0.6f;
    static constexpr float SPIN_DEG = 45.0f;

    bool punchScale = false;
    bool haptic = false;
    bool sfx = false;
    bool spine = false;
    float punchScaleAmount = 0.2f;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("punchScale", &ButtonOnClickFeedbacks::punchScale),
                             engine::Setting("haptic", &ButtonOnClickFeedbacks::haptic),
                             engine::Setting("sfx", &ButtonOnClickFeedbacks::sfx),
                             engine::Setting("spine", &ButtonOnClickFeedbacks::spine),
                             engine::Setting("punchScaleAmount", &ButtonOnClickFeedbacks::punchScaleAmount));

    void Play();

protected:
    void Awake() override;
};

} // namespace bw
