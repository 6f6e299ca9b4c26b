/*
 * Ties the UI component classes to the names that scene files use for them, with one
 * RegisterComponent call per class.
 */
#include "platform/engine/ui/ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/layout_element.hpp"
#include "platform/engine/ui/outline.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/tween_animation.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"

namespace engine {

void RegisterUiTypes() {
    // These strings are part of the scene format: changing one means scenes that use the old name
    // no longer match, even if the class itself keeps its name.
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Outline>("Outline");
    RegisterComponent<Button>("Button");
    RegisterComponent<InputField>("InputField");
    RegisterComponent<ScrollRect>("ScrollRect");
    RegisterComponent<LayoutElement>("LayoutElement");
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterComponent<EventSystem>("EventSystem");
    // A new widget component needs its own call in this list, and its header included above,
    // before scenes can refer to it by name.
    RegisterComponent<TweenAnimation>("TweenAnimation");
}

} // namespace engine
