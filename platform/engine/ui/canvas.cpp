/*
 * Fits a top-level canvas to the screen and answers questions about nesting by walking up through
 * ParentCanvas. Fitting runs on enable and again at each resize while enabled, so a change to the
 * scaling fields takes effect only then.
 */
#include "platform/engine/ui/canvas.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/screen_watcher.hpp"

#include <cmath>

namespace engine {
namespace {

// Starting at the parent keeps a canvas from finding itself, which would leave the loop in
// rootCanvas without an end.
Canvas* ParentCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
}

} // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    return *root;
}

int Canvas::EffectiveSortingOrder() {
    return overrideSorting || isRootCanvas() ? sortingOrder : rootCanvas().sortingOrder;
}

bool Canvas::IsShown() const {
    for (const Canvas* at = this; at != nullptr; at = ParentCanvas(*at)) {
        if (!at->isActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms makes doubling and halving cancel out: with twice the reference width,
    // half its height and a match of 0.5, the logs 1 and -1 blend to 0 and the scale is 1, where a
    // plain average would give 1.25.
    const float widthScale = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float heightScale = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(widthScale + (heightScale - widthScale) * matchWidthOrHeight);
}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    FitScreen();
    _resizeHandler = ScreenWatcher::OnResized().AddListener([this](int, int) { FitScreen(); });
}

void Canvas::OnDisable() {
    // The listener captures this canvas, so it must not stay registered past the canvas's life.
    ScreenWatcher::OnResized().RemoveListener(_resizeHandler);
}

void Canvas::FitScreen() {
    auto* area = GetComponent<RectTransform>();
    if (!isRootCanvas() || area == nullptr) {
        return;
    }
    const float scale = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Size times scale is the screen again: 1920 pixels at scale 2 give a width of 960 units.
    area->SetSizeDelta(screen / scale);
    transform().SetLocalScale({scale, scale, 1.0f});
    transform().SetPosition({screen.x * area->pivot().x, screen.y * area->pivot().y, 0.0f});
}

} // namespace engine
