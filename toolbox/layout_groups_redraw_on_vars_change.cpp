/*
 * Rebuilds the vertical layout groups under an object after one of the listed variables changes.
 * Start gathers the groups, while enabling and disabling add and remove ForceRedraw on the
 * variables. ForceRedraw does not rebuild at once but starts a coroutine, so several changes in a
 * frame share one rebuild.
 */
#include "toolbox/layout_groups_redraw_on_vars_change.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/time/waits.hpp"
#include "toolbox/so_var.hpp"

namespace bw {

namespace {

// An empty slot gives null silently; an asset of the wrong type gives null with a warning.
ISOVariable* AsVariable(const engine::Ref<engine::DataAsset>& asset, const engine::Object* context) {
    auto* variable = dynamic_cast<ISOVariable*>(asset.get());
    if (asset && variable == nullptr) {
        engine::Log::Warning("LayoutGroupsRedrawOnVarsChange: " + asset->name + " is not a variable",
                             context);
    }
    return variable;
}

} // namespace

void LayoutGroupsRedrawOnVarsChange::Start() {
    for (engine::VerticalLayoutGroup* group :
         gameObject().GetComponentsInChildren<engine::VerticalLayoutGroup>(true)) {
        _layoutGroups.emplace_back(group);
    }
    // Until this is set ForceRedraw ignores changes, as the groups are not gathered yet.
    _collected = true;
}

void LayoutGroupsRedrawOnVarsChange::OnEnable() {
    for (const auto& asset : variables) {
        if (ISOVariable* variable = AsVariable(asset, this)) {
            variable->AddOnChange(Action::Bind<&LayoutGroupsRedrawOnVarsChange::ForceRedraw>(this));
        }
    }
}

void LayoutGroupsRedrawOnVarsChange::OnDisable() {
    for (const auto& asset : variables) {
        // Casts directly instead of using AsVariable, so a wrong asset is not warned about again
        // on disabling.
        if (auto* variable = dynamic_cast<ISOVariable*>(asset.get())) {
            variable->RemoveOnChange(Action::Bind<&LayoutGroupsRedrawOnVarsChange::ForceRedraw>(this));
        }
    }
}

void LayoutGroupsRedrawOnVarsChange::ForceRedraw() {
    // An inactive layout is laid out again when it is shown; one redraw per frame is enough.
    if (!_collected || !gameObject().activeInHierarchy() || _redraw.IsRunning()) {
        return;
    }
    _redraw = StartCoroutine(RedrawAtEndOfFrame());
}

engine::Routine LayoutGroupsRedrawOnVarsChange::RedrawAtEndOfFrame() {
    // Waiting lets other listeners write their new text in this frame before the groups are
    // measured.
    co_await engine::EndOfFrame{};
    for (const auto& group : _layoutGroups) {
        // The entries date from Start, so each is tested before use.
        if (group) {
            group->Rebuild();
        }
    }
}

} // namespace bw
