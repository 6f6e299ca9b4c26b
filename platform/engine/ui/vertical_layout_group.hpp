#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text_anchor.hpp"

namespace engine {

class RectTransform;

// Inner margins in pixels.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    static constexpr auto Settings =
        MakeSettings(Setting("left", &RectOffset::left), Setting("right", &RectOffset::right),
                     Setting("top", &RectOffset::top), Setting("bottom", &RectOffset::bottom));
};

// Stacks the active children of its rectangle from the top down, in sibling order, `spacing` apart
// inside the padding. Children are pinned to the top-left corner. With childControlHeight the group
// sets their heights (preferred height of a LayoutElement, else the current one, plus a share of the
// free space when flexible or force-expanded); otherwise it only places them, within a share of the
// free space when force-expanded. Widths likewise, across the inner width. The layout is applied when
// the group is enabled, after every frame's updates, and at once with Rebuild(). With fitHeightToChildren
// the group first gives its own rectangle the height its children need (a scroll view's content that grows
// with its rows).
class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool fitHeightToChildren = false;
    static constexpr auto Settings = MakeSettings(
        Setting("padding", &VerticalLayoutGroup::padding), Setting("spacing", &VerticalLayoutGroup::spacing),
        Setting("childAlignment", &VerticalLayoutGroup::childAlignment),
        Setting("childControlWidth", &VerticalLayoutGroup::childControlWidth),
        Setting("childControlHeight", &VerticalLayoutGroup::childControlHeight),
        Setting("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth),
        Setting("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight),
        Setting("fitHeightToChildren", &VerticalLayoutGroup::fitHeightToChildren));

    void Rebuild();

protected:
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
};

// Lays out every layout group in the branch of `root` now, innermost first, so that an outer group
// sees the sizes its inner groups have just set.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace engine
