#include "platform/headless/test_world.hpp"
#include "tests/common/redrawn_column.hpp"
#include "toolbox/typed_vars.hpp"

#include <gtest/gtest.h>

namespace {

// The column's redraw listens to one variable; every frame's drawing grows its first row.
class LayoutGroupsRedrawTest : public ::testing::Test {
protected:
    LayoutGroupsRedrawTest() {
        column.redraw->variables = {engine::Ref<engine::DataAsset>(&coins)};
        column.Activate();
    }

    // One frame, after the variable changed (or not): whether the layout followed the late growth.
    bool FrameRedrawn(bool changeVariable) {
        if (changeVariable) {
            coins.v(coins.v() + 1);
        }
        test.Step();
        return column.LaidOutAfterDrawing();
    }

    engine::TestWorld test;
    bw::IntVar coins;
    bwtest::RedrawnColumn column{test.world()};
};

TEST_F(LayoutGroupsRedrawTest, AChangedVariableLaysTheGroupsOutAtTheEndOfTheFrame) {
    test.Step();
    ASSERT_EQ(column.SecondRowTop(), 100.0f);
    column.growWhileDrawing = true;

    EXPECT_FALSE(FrameRedrawn(false)) << "without a change the group waits for its next layout";
    EXPECT_TRUE(FrameRedrawn(true)) << "laid out again after the late growth, in the same frame";
    EXPECT_FALSE(FrameRedrawn(false)) << "once per change";
}

TEST_F(LayoutGroupsRedrawTest, NothingIsRedrawnBeforeTheFirstFrameOrWhileDisabled) {
    column.growWhileDrawing = true;
    EXPECT_FALSE(FrameRedrawn(true)) << "the groups are collected on the first frame";

    column.redraw->SetEnabled(false);
    EXPECT_FALSE(FrameRedrawn(true)) << "no longer listening";
    column.redraw->SetEnabled(true);
    EXPECT_TRUE(FrameRedrawn(true));
}

} // namespace
