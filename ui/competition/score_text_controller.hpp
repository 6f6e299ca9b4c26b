#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/text.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// The end screen's score, padded with leading zeros to a fixed number of digits in a colour of their own.
// Follows the score variable while enabled.
class ScoreTextController : public engine::Component {
public:
    engine::Ref<IntVar> score;
    engine::Color leadingZerosColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color scoreColor{1.0f, 0.0f, 1.0f, 1.0f};
    int totalDigits = 6;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("score", &ScoreTextController::score),
                             engine::Setting("leadingZerosColor", &ScoreTextController::leadingZerosColor),
                             engine::Setting("scoreColor", &ScoreTextController::scoreColor),
                             engine::Setting("totalDigits", &ScoreTextController::totalDigits));

    void UpdateScoreText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* _text = nullptr;
};

} // namespace bw
