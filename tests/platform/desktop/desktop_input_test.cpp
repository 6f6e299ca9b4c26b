/*
 * Feeds hand-built SDL events to `DesktopInput` and checks what the game sees of them through
 * `engine::Input`, an input field, the pause control and the `onPress` callback. Pointer and wheel
 * events are read back after a `PollInput`, which stands for one frame, while keys, typed text and
 * focus changes are checked straight after `Handle`. The small builders zero an `SDL_Event` and
 * fill in just the fields a test needs. The fixture wires one `DesktopInput` to a pause control
 * and counts presses.
 */
#include "platform/desktop/desktop_input.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/headless/test_world.hpp"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::TouchPhase;

// Given both to `DesktopInput` and to the events that carry it here. Key, finger and wheel events
// leave their window id at 0 and the tests still expect them to be handled.
constexpr std::uint32_t WINDOW = 7;
constexpr int HEIGHT = 720;

// Positions are in window points from the top left. `which` names the mouse; SDL uses
// `SDL_TOUCH_MOUSEID` there for mouse events it makes up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = WINDOW;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WINDOW;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Unlike the mouse, SDL gives finger positions as fractions of the window, 0 to 1 from the top
// left.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WINDOW;
    // Copies at most one byte less than the buffer holds; the zeroed event supplies the
    // terminator.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Focus(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WINDOW;
    event.window.event = change;
    return event;
}

// The whole-number wheel fields stay 0, so the expected scroll can only come from the precise
// ones.
SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.direction = direction;
    return event;
}

class DesktopInputTest : public testing::Test {
protected:
    DesktopInputTest() {
        engine::Screen::SetSize(1280, HEIGHT);
        input.SetPixelScale(2.0f, 2.0f, HEIGHT); // a window of 640 x 360 points
        input.onPress = [this] { ++presses; };
    }
    // The pause state is reached through static calls and outlives the fixture, so it is reset
    // before the next test.
    ~DesktopInputTest() override { engine::Application::Reset(); }

    engine::TestWorld world;
    // Has to stand before `input`, which is built from it; members are destroyed in reverse, so
    // `input` goes first.
    desktop::PauseControl pause;
    desktop::DesktopInput input{pause, WINDOW};
    int presses = 0;
};

TEST_F(DesktopInputTest, TheLeftButtonIsFingerZeroInPixelsFromTheBottom) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    input.PollInput();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Two pixels per point: x is 100 * 2 = 200, and y is 50 * 2 = 100 from the top, so 720 - 100 =
    // 620 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(200.0f, HEIGHT - 100.0f));
    EXPECT_TRUE(Input::GetMouseButton(0));

    input.Handle(MouseMotion(110, 50));
    input.PollInput();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(20.0f, 0.0f));

    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 110, 50));
    input.PollInput();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one poll and is gone at the next.
    input.PollInput();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(presses, 1) << "the click";
}

TEST_F(DesktopInputTest, WheelTurnsOfAFrameAddUpIntoTheScrollDeltaForThatFrameOnly) {
    input.Handle(Wheel(0.0f, 1.0f));
    input.Handle(Wheel(0.5f, 2.0f));
    input.Handle(Wheel(0.0f, 1.0f, SDL_MOUSEWHEEL_FLIPPED)); // a "natural" wheel turns the other way
    input.PollInput();
    // x is 0 + 0.5 + 0 = 0.5, and y is 1 + 2 - 1 = 2 because the flipped turn counts negative.
    EXPECT_EQ(Input::mouseScrollDelta(), engine::Vector2(0.5f, 2.0f));
    input.PollInput();
    EXPECT_EQ(Input::mouseScrollDelta(), engine::Vector2(0.0f, 0.0f));
}

TEST_F(DesktopInputTest, TouchScreenFingersGetTheirOwnIdsAndTheirMouseCopiesAreIgnored) {
    input.Handle(Finger(SDL_FINGERDOWN, 4242, 0.25f, 0.75f));
    // The same spot as the first finger, 0.25 * 640 = 160 and 0.75 * 360 = 270. Counting it would
    // make a third touch.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 160, 270, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.PollInput();
    ASSERT_EQ(Input::touchCount(), 2);
    // Id 0 belongs to the mouse, so screen fingers are numbered from 1 in the order they went
    // down, whatever ids SDL gave them.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // 0.25 * 1280 = 320, and (1 - 0.75) * 720 = 180 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(320.0f, 180.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    input.Handle(Finger(SDL_FINGERUP, 4242, 0.3f, 0.75f));
    input.PollInput();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The lift carries its own position, 0.3 * 1280 = 384, which replaces the one from the touch
    // down.
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(384.0f, 180.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(DesktopInputTest, EscapeTogglesThePauseOtherKeysPressAndFocusLossPauses) {
    input.Handle(Key(SDLK_ESCAPE));
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    input.Handle(Key(SDLK_ESCAPE));
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(presses, 0);

    input.Handle(Key(SDLK_SPACE));
    EXPECT_EQ(presses, 1);

    input.Handle(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(pause.paused());
    input.Handle(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(pause.paused());
}

TEST_F(DesktopInputTest, TheKeyboardTypesIntoTheFocusedFieldBackspaceDeletesAndEnterEndsTheEdit) {
    engine::InputField& field = world.Add<engine::InputField>("Username Field");
    // The limit counts characters, not bytes: "zédx" is four characters in five bytes, so the
    // final "y" is dropped.
    field.characterLimit = 4;
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
    input.Handle(Typed("x"));
    EXPECT_EQ(field.text(), "") << "nothing is focused";

    input.PollInput();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no input method while nothing is edited";
    field.ActivateInputField();
    // Polling is what switches SDL's text input on or off to follow the field's focus, hence a
    // poll before each check of it.
    input.PollInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    input.Handle(Typed("zé"));
    input.Handle(Typed("dxy"));
    EXPECT_EQ(field.text(), "zédx");
    SDL_Event held = Key(SDLK_BACKSPACE);
    // Marks the event as a key held down. Repeats must delete too: two backspaces take "zédx" to
    // "zé", removing whole characters.
    held.key.repeat = 1;
    input.Handle(Key(SDLK_BACKSPACE));
    input.Handle(held);
    EXPECT_EQ(field.text(), "zé");
    input.Handle(Key(SDLK_SPACE)); // its text comes as text input
    EXPECT_EQ(presses, 0);

    input.Handle(Key(SDLK_RETURN));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"zé"});
    input.PollInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
    input.Handle(Typed("x"));
    input.Handle(Key(SDLK_SPACE));
    EXPECT_EQ(field.text(), "zé");
    EXPECT_EQ(presses, 1) << "once the edit is over keys press again";
}

TEST_F(DesktopInputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.quitRequested());
    input.Handle(quit);
    EXPECT_TRUE(input.quitRequested());
}

} // namespace
