#include "platform/engine/ui/canvas_group.hpp"

#include "platform/engine/core/game_object.hpp"

namespace engine {
namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents; `visit` returns
// false to stop early.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        bool stop = false;
        for (CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}

// Whether no group from `object` upwards has `flag` switched off.
bool AllGroupsAllow(const GameObject& object, bool CanvasGroup::*flag) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.*flag;
        return allowed;
    });
    return allowed;
}

} // namespace

float CanvasGroup::AlphaFor(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllGroupsAllow(object, &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return AllGroupsAllow(object, &CanvasGroup::blocksRaycasts);
}

} // namespace engine
