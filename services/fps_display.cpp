/*
 * Update copies three measured rates to their labels through Display, which takes the text from a
 * table built once at static initialisation.
 */
#include "services/fps_display.hpp"

#include <algorithm>

namespace bw {

namespace {

std::array<std::string, 200> MakeFpsTexts() {
    std::array<std::string, 200> texts;
    for (int i = 0; i < 200; ++i) {
        // Pads to two digits: 7 becomes "07", 120 stays "120".
        texts[static_cast<std::size_t>(i)] = (i < 10 ? "0" : "") + std::to_string(i);
    }
    return texts;
}

} // namespace

const std::array<std::string, 200> FPSDisplay::StringsFrom00To199 = MakeFpsTexts();

void FPSDisplay::Update() {
    if (!isFPSPanelActive || !isFPSPanelActive->v()) {
        return;
    }
    Display(highestFPSLabel.get(), highFPS.get());
    Display(averageFPSLabel.get(), averageFPS.get());
    Display(lowestFPSLabel.get(), lowFPS.get());
}

void FPSDisplay::Display(engine::Text* label, const IntVar* fps) const {
    if (label == nullptr || fps == nullptr) {
        return;
    }
    const int value = fps->v();
    // Only the text is clamped: a rate of 250 shows "199", while the thresholds below still test
    // 250.
    label->text = StringsFrom00To199[static_cast<std::size_t>(std::clamp(value, 0, 199))];
    for (const FPSColor& entry : coloring) {
        if (value >= entry.minimumFPS) {
            label->color = entry.color;
            // Stops at the first match; if no threshold is met, the label keeps its colour.
            return;
        }
    }
}

} // namespace bw
