/*
 * Declares the component that turns frame rates held in shared variables into coloured label
 * texts. Update checks the panel switch and then calls Display for the highest, average and lowest
 * rate in turn. Display picks the text by the rate and the colour by walking `coloring` from the
 * front.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/text.hpp"
#include "toolbox/typed_vars.hpp"

#include <array>
#include <string>
#include <vector>

namespace bw {

// Shows the measured frame rates while the FPS panel is on, coloured by the first matching threshold.
class FPSDisplay : public engine::Component {
public:
    struct FPSColor {
        engine::Color color = engine::Color::white();
        // Inclusive: a rate equal to this value matches.
        int minimumFPS = 0;

        static constexpr auto Settings = engine::MakeSettings(
            engine::Setting("color", &FPSColor::color), engine::Setting("minimumFPS", &FPSColor::minimumFPS));
    };

    // "00" to "99", then "100" to "199": the texts shown, made once so a frame builds none.
    static const std::array<std::string, 200> StringsFrom00To199;

    // Unset counts as off; the labels then keep their last text and colour.
    engine::Ref<BoolVar> isFPSPanelActive;
    engine::Ref<IntVar> averageFPS;
    engine::Ref<IntVar> highFPS;
    engine::Ref<IntVar> lowFPS;
    // A label left unset, or one whose rate is unset, is skipped without affecting the other two.
    engine::Ref<engine::Text> highestFPSLabel;
    engine::Ref<engine::Text> averageFPSLabel;
    engine::Ref<engine::Text> lowestFPSLabel;
    // Put higher minimums first: with 50, 30 and 0, a rate of 40 takes the second colour, but with
    // 0 in front it would take that one.
    std::vector<FPSColor> coloring; // in priority order

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("isFPSPanelActive", &FPSDisplay::isFPSPanelActive),
        engine::Setting("averageFPS", &FPSDisplay::averageFPS),
        engine::Setting("highFPS", &FPSDisplay::highFPS), engine::Setting("lowFPS", &FPSDisplay::lowFPS),
        engine::Setting("highestFPSLabel", &FPSDisplay::highestFPSLabel),
        engine::Setting("averageFPSLabel", &FPSDisplay::averageFPSLabel),
        engine::Setting("lowestFPSLabel", &FPSDisplay::lowestFPSLabel),
        engine::Setting("coloring", &FPSDisplay::coloring));

protected:
    void Update() override;

private:
    void Display(engine::Text* label, const IntVar* fps) const;
};

} // namespace bw
