#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace engine {

class GameObject;

// Alpha and touch settings for a whole branch of widgets. Groups nest: the alphas of the groups
// above a widget multiply, a group that is not interactable or does not block touches switches that
// off for everything below it, and a group with ignoreParentGroups stops the search upwards.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    static constexpr auto Settings = MakeSettings(
        Setting("alpha", &CanvasGroup::alpha), Setting("interactable", &CanvasGroup::interactable),
        Setting("blocksRaycasts", &CanvasGroup::blocksRaycasts),
        Setting("ignoreParentGroups", &CanvasGroup::ignoreParentGroups));

    // What the enabled groups on `object` and above it allow.
    static float AlphaFor(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

} // namespace engine
