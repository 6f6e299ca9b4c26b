#pragma once

#include "platform/engine/core/frame_hooks.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"
#include "toolbox/layout_groups_redraw_on_vars_change.hpp"

namespace bwtest {

// A column of two 100-pixel rows with its layout redraw, whose first row grows by 50 pixels while each
// frame is drawn (after the group's own layout of that frame), as a label re-measured late would. A frame
// whose end saw a redraw leaves the second row right below the grown first one.
class RedrawnColumn : public engine::RenderHook {
public:
    explicit RedrawnColumn(engine::World& world) : _world(world) {
        engine::GameObject& column = engine::GameObject::Create("Column");
        column.SetActive(false); // set up before it comes alive
        _column = &column.AddComponent<engine::RectTransform>();
        _column->SetSizeDelta({100, 1000});
        column.AddComponent<engine::VerticalLayoutGroup>().childForceExpandHeight = false;
        _first = &Row(column);
        _second = &Row(column);
        redraw = &column.AddComponent<bw::LayoutGroupsRedrawOnVarsChange>();
        world.SetRenderHook(this);
    }
    RedrawnColumn(const RedrawnColumn&) = delete;
    RedrawnColumn& operator=(const RedrawnColumn&) = delete;
    ~RedrawnColumn() override { _world.SetRenderHook(nullptr); }

    void Activate() { redraw->gameObject().SetActive(true); }
    void Render() override {
        if (growWhileDrawing) {
            _first->SetSizeDelta({100, _first->sizeDelta().y + 50});
        }
    }
    // How far the second row's top lies below the column's: the first row's height once laid out.
    float SecondRowTop() const { return _column->GetWorldCorners()[1].y - _second->GetWorldCorners()[1].y; }
    bool LaidOutAfterDrawing() const { return SecondRowTop() == _first->sizeDelta().y; }

    bw::LayoutGroupsRedrawOnVarsChange* redraw = nullptr;
    bool growWhileDrawing = false;

private:
    static engine::RectTransform& Row(engine::GameObject& column) {
        auto& row =
            engine::GameObject::Create("Row", &column.transform()).AddComponent<engine::RectTransform>();
        row.SetSizeDelta({100, 100});
        return row;
    }

    engine::World& _world;
    engine::RectTransform* _column = nullptr;
    engine::RectTransform* _first = nullptr;
    engine::RectTransform* _second = nullptr;
};

} // namespace bwtest
