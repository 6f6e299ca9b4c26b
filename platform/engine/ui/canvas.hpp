#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;

// The surface widgets are drawn on. A canvas at the top covers the screen: its rectangle takes the
// screen size (divided by the scale factor) and follows resizes, so world units are screen pixels.
// Canvases with a higher sorting order are drawn, and hit, above lower ones; a nested canvas shares
// its root's order unless it overrides it. Disabling a canvas hides and unhits everything on it.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    // When set, the root canvas scales so that this resolution fills the screen, blending between
    // matching the width (0) and the height (1) logarithmically.
    Vector2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;
    static constexpr auto Settings = MakeSettings(
        Setting("sortingOrder", &Canvas::sortingOrder), Setting("overrideSorting", &Canvas::overrideSorting),
        Setting("referenceResolution", &Canvas::referenceResolution),
        Setting("matchWidthOrHeight", &Canvas::matchWidthOrHeight));

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The order this canvas is drawn and hit in.
    int EffectiveSortingOrder();
    float scaleFactor() const;
    // Whether this canvas and every canvas above it are on.
    bool IsShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitScreen();

    UIEvent<int, int>::HandlerId _resizeHandler = 0;
};

} // namespace engine
