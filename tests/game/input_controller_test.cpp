/*
 * Checks the way from a finger on the screen to the shared touch state. The test world feeds
 * touches to the event system, which sends drags to the controller on the surface, and the
 * controller writes the flag and the viewport position that the tests read. A touch takes effect
 * when a frame runs, so each change of the finger is followed by a step.
 */
#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/input_controller.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace {

using bw::BreezeWayShared;
using engine::Vector2;

// A 1000 x 2000 screen whose game canvas is covered by the drag surface, fed through the event system.
class InputControllerTest : public testing::Test {
protected:
    InputControllerTest() {
        BreezeWayShared::Reset();
        engine::Screen::SetSize(1000, 2000);
        test.Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& canvas = test.Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& surface = test.Create("Drag Surface", &canvas.transform());
        surface.AddComponent<engine::RectTransform>().SetSizeDelta({1000, 2000});
        surface.AddComponent<engine::Image>();
        input = &surface.AddComponent<bw::InputController>();
        test.Step();
    }
    // The touch state is static and would otherwise stay set for the next test.
    ~InputControllerTest() override { BreezeWayShared::Reset(); }

    // Moves finger 0, which must already be down through TouchBegin, and runs the frame that
    // delivers the move.
    void Frame(Vector2 screen) {
        test.TouchMove(0, screen);
        test.Step();
    }

    engine::TestWorld test;
    bw::InputController* input = nullptr;
};

TEST_F(InputControllerTest, DragsReachTheSharedTouchStateInViewportUnits) {
    test.TouchBegin(0, {500, 1000});
    test.Step();
    EXPECT_FALSE(BreezeWayShared::IsTouching); // a press is not a drag yet

    Frame({600, 1000}); // past the drag threshold: the drag begins here
    EXPECT_TRUE(BreezeWayShared::IsTouching);
    EXPECT_NEAR(BreezeWayShared::TouchingPos.x, 0.6f, 1e-5f);
    EXPECT_NEAR(BreezeWayShared::TouchingPos.y, 0.5f, 1e-5f);

    // Viewport units are pixels divided by the screen size, with y in the same direction: 250 /
    // 1000 = 0.25 and 1500 / 2000 = 0.75.
    Frame({250, 1500});
    EXPECT_NEAR(BreezeWayShared::TouchingPos.x, 0.25f, 1e-5f);
    EXPECT_NEAR(BreezeWayShared::TouchingPos.y, 0.75f, 1e-5f);
    EXPECT_EQ(input->GetCurrentTouchPosition(), BreezeWayShared::TouchingPos);

    test.TouchEnd(0);
    test.Step();
    EXPECT_FALSE(BreezeWayShared::IsTouching);
    // Lifting the finger clears only the flag; the last position stays readable.
    EXPECT_NEAR(BreezeWayShared::TouchingPos.x, 0.25f, 1e-5f);
}

TEST_F(InputControllerTest, LevelStartDropsAGestureInProgress) {
    test.TouchBegin(0, {500, 1000});
    test.Step();
    Frame({700, 1000});
    ASSERT_TRUE(BreezeWayShared::IsTouching);

    // The finger is still down here, so only the cleared flag keeps the rest of the gesture out.
    bw::ZarvoGameManager::StartLevel();
    EXPECT_FALSE(BreezeWayShared::IsTouching);
    // The rest of that drag no longer steers: moves while not touching are ignored.
    Frame({100, 1000});
    EXPECT_FALSE(BreezeWayShared::IsTouching);
    // The value is 700 / 1000 from the last accepted move; the later one would have given 0.1.
    EXPECT_NEAR(BreezeWayShared::TouchingPos.x, 0.7f, 1e-5f);
}

} // namespace
