#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"

#include <vector>

namespace bw {

// Lays the vertical layout groups at and below its object out again whenever one of `variables` (of any
// type) changes, at the end of that frame, so texts changed in the frame are measured.
class LayoutGroupsRedrawOnVarsChange : public engine::Component {
public:
    std::vector<engine::Ref<engine::DataAsset>> variables;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("variables", &LayoutGroupsRedrawOnVarsChange::variables));

    // Rebuilds every collected group at the end of the current frame; nothing before the first frame.
    void ForceRedraw();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RedrawAtEndOfFrame();

    std::vector<engine::Ref<engine::VerticalLayoutGroup>> _layoutGroups;
    bool _collected = false;
    engine::RoutineHandle _redraw;
};

} // namespace bw
