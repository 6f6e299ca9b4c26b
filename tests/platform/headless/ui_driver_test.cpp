/*
 * Drives UI widgets the way a finger or a keyboard would and checks what the widgets, the driver
 * and the log report. The fixture builds a popup over a home button; tests add elements or a
 * per-frame callback, name a target to the driver, and compare listener counts, widget state and
 * the driver's error text. The waits step frames themselves, so a callback that counts frames
 * decides when an element becomes reachable, and the frame limits are chosen around that moment.
 */
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/ui_driver.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine::test {
namespace {

// Records the drag events a surface gets.
class DragLog : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Sums only what OnDrag receives, so a move whose delta reached nothing but OnBeginDrag would
    // show as missing travel.
    Vector2 travelled;

    void OnBeginDrag(PointerEventData&) override { events.emplace_back("begin"); }
    void OnDrag(PointerEventData& data) override {
        events.emplace_back("drag");
        travelled += data.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.emplace_back("end"); }
};

// Tells its frames, counted from 1.
class FrameCounter : public Component {
public:
    // Has to be set before the next frame, because Update calls it unchecked and an empty
    // std::function throws.
    std::function<void(int)> onFrame;

protected:
    void Update() override { onFrame(++_frames); }

private:
    int _frames = 0;
};

// A screen of a popup ("Canvas/Popup/Body/...") over a button on the canvas.
class UiDriverTest : public UiFixture {
protected:
    // The popup is added after the home button and so lies on top wherever the two overlap. At the
    // start they do not: the popup is 1000 high and reaches down to -500, while the home button is
    // placed at -600. The last call runs one frame over the finished tree.
    UiDriverTest() {
        home = &MakeWidget<Button>("Home Button", *canvas, {0, -600});
        home->onClick.AddListener([this] { ++homeClicks; });
        RectTransform& popup = MakeRect("Popup", *canvas, {0, 0}, {800, 1000});
        body = &MakeRect("Body", popup, {0, 0}, {800, 1000});
        ok = &MakeWidget<Button>("OK Button", *body, {0, -300});
        ok->onClick.AddListener([this] { ++okClicks; });
        field = &MakeWidget<InputField>("Name Field", *body, {0, 200}, {600, 100});
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        Frame();
    }

    UiDriver driver{headless};
    LogCapture logs;
    Button* home = nullptr;
    Button* ok = nullptr;
    RectTransform* body = nullptr;
    InputField* field = nullptr;
    int homeClicks = 0;
    int okClicks = 0;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(UiDriverTest, APressClicksTheButtonAtItsPathOnce) {
    ASSERT_TRUE(driver.Press("Canvas/Popup/Body/OK Button")) << driver.error();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(homeClicks, 0);
    EXPECT_FALSE(ok->IsPressed()) << "the finger was lifted";
    ASSERT_TRUE(driver.Press("Canvas/Home Button")) << driver.error();
    EXPECT_EQ(homeClicks, 1);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(UiDriverTest, WhatAPlayerCouldNotPressIsRefusedWithTheReason) {
    // The popup spans the home button's place; the button lies behind it once it moves there.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [] {}, "Canvas/Popup/Body/Cancel Button",
         "\"Canvas/Popup/Body\" has no \"Cancel Button\""},
        {"missing root", [] {}, "Menu/Play", "no root object \"Menu\""},
        {"switched off", [this] { body->gameObject().SetActive(false); }, "Canvas/Popup/Body/OK Button",
         "it is not active (\"Canvas/Popup/Body\" is off)"},
        {"not interactable", [this] { ok->interactable = false; }, "Canvas/Popup/Body/OK Button",
         "it is not interactable"},
        {"covered",
         [this] {
             // The home button takes the OK button's place and, as first sibling, goes behind the
             // popup. The topmost element at that point is then the OK button, which is the one
             // the message names.
             home->GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
             home->transform().SetAsFirstSibling();
         },
         "Canvas/Home Button", "\"Canvas/Popup/Body/OK Button\" covers it"},
        {"off the screen",
         [this] {
             // The screen is 2000 high, so its lower edge is 1000 below the centre and this puts
             // the button 500 beyond it.
             ok->GetComponent<RectTransform>()->SetAnchoredPosition({0, -1500});
         },
         "Canvas/Popup/Body/OK Button", "is off the 1000x2000 screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous row arranged; otherwise the switched-off body, for example,
        // would make later rows fail for the wrong reason.
        body->gameObject().SetActive(true);
        ok->interactable = true;
        ok->GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
        home->GetComponent<RectTransform>()->SetAnchoredPosition({0, -600});
        home->transform().SetAsLastSibling();
        c.arrange();
        logs.Clear();
        EXPECT_FALSE(driver.Press(c.path));
        EXPECT_NE(driver.error().find(c.reason), std::string::npos) << driver.error();
        EXPECT_EQ(logs.Count(LogLevel::Error, c.reason), 1);
    }
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(homeClicks, 0);
}

TEST_F(UiDriverTest, ADragDeliversBeginMovesAndEndAndTravelsTheDelta) {
    RectTransform& surface = MakeRect("Surface", *canvas, {0, 800}, {1000, 300});
    surface.gameObject().AddComponent<Image>();
    DragLog& log = surface.gameObject().AddComponent<DragLog>();
    ASSERT_TRUE(driver.Drag("Canvas/Surface", {-240, 40}, 6)) << driver.error();
    // Guards the lines below: front() and back() need a non-empty list, and size() - 2 is unsigned
    // and would wrap around.
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events.front(), "begin");
    EXPECT_EQ(log.events.back(), "end");
    // With begin first and end last, this leaves no room for a second begin or end: 8 events, say,
    // must hold 6 drags.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "drag"), log.events.size() - 2);
    // The first move crosses the drag threshold and begins the drag; every move is delivered.
    EXPECT_NEAR(log.travelled.x, -240.0f, 0.01f);
    EXPECT_NEAR(log.travelled.y, 40.0f, 0.01f);
}

TEST_F(UiDriverTest, ScrollingMovesAScrollViewsContentAndRefusesOtherElements) {
    RectTransform& view = MakeRect("List", *canvas, {0, 700}, {600, 400});
    view.gameObject().AddComponent<Image>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = MakeRect("Content", view, {0, 0}, {600, 1200});
    content.SetPivot({0.5f, 1.0f});
    // With the pivot at its top edge, y 200 lines the content up with the top of the 400 high
    // view. Being 1200 high it can travel 800, so a scroll of 300 stays within the range.
    content.SetAnchoredPosition({0, 200});
    scroll.content = &content;
    scroll.horizontal = false;
    Frame();
    const float top = scroll.verticalNormalizedPosition();
    ASSERT_TRUE(driver.Scroll("Canvas/List", {0, 300})) << driver.error();
    EXPECT_LT(scroll.verticalNormalizedPosition(), top) << "the content moved up, towards its bottom end";
    EXPECT_FALSE(driver.Scroll("Canvas/Home Button", {0, 300}));
    EXPECT_NE(driver.error().find("is no scroll view"), std::string::npos) << driver.error();
}

TEST_F(UiDriverTest, TypingReplacesTheTextKeyByKeyAndEndsTheEdit) {
    field->SetTextWithoutNotify("old");
    ASSERT_TRUE(driver.Type("Canvas/Popup/Body/Name Field", "zoë")) << driver.error();
    EXPECT_EQ(field->text(), "zoë");
    // The old text goes one character at a time from its end, then the new one arrives the same
    // way. The last letter takes two bytes in UTF-8 yet makes a single change, so no half
    // character is reported.
    EXPECT_EQ(changes, (std::vector<std::string>{"ol", "o", "", "z", "zo", "zoë"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"zoë"}));
    EXPECT_FALSE(field->isFocused());

    field->interactable = false;
    EXPECT_FALSE(driver.Type("Canvas/Popup/Body/Name Field", "x"));
    EXPECT_FALSE(driver.Type("Canvas/Popup/Body/OK Button", "x"));
    EXPECT_NE(driver.error().find("is no input field"), std::string::npos) << driver.error();
    EXPECT_EQ(field->text(), "zoë");
    EXPECT_EQ(okClicks, 0);
}

TEST_F(UiDriverTest, WaitingToReachAButtonStepsUntilTheCoverIsGone) {
    RectTransform& cover = MakeRect("Cover", *canvas, {0, -300}, {400, 400});
    cover.gameObject().AddComponent<Image>();
    // The cover is on in frames 1 and 2 and off from frame 3. A wait of one frame therefore still
    // meets it, and five more frames are enough to see it go.
    canvas->gameObject().AddComponent<FrameCounter>().onFrame = [&cover](int frame) {
        cover.gameObject().SetActive(frame < 3);
    };
    EXPECT_FALSE(driver.WaitReachable("Canvas/Popup/Body/OK Button", true, 1));
    EXPECT_NE(driver.error().find("\"Canvas/Cover\" covers it"), std::string::npos) << driver.error();
    EXPECT_TRUE(driver.WaitReachable("Canvas/Popup/Body/OK Button", true, 5)) << driver.error();
    ASSERT_TRUE(driver.Press("Canvas/Popup/Body/OK Button")) << driver.error();
    EXPECT_EQ(okClicks, 1);
}

TEST_F(UiDriverTest, WaitingToReachAButtonStepsUntilItStopsMoving) {
    RectTransform& popup = *body->parentRect();
    // The popup slides in by 100 pixels a frame for five frames.
    canvas->gameObject().AddComponent<FrameCounter>().onFrame = [&popup](int frame) {
        // The offsets run 400, 300, 200, 100, 0 and then stay at 0. After the first wait's three
        // frames the popup is still moving; the second wait has frames 4 to 7, enough for it to
        // arrive on frame 5 and be seen at rest.
        popup.SetAnchoredPosition({std::max(0, 500 - frame * 100) * 1.0f, 0});
    };
    popup.SetAnchoredPosition({500, 0});
    EXPECT_FALSE(driver.WaitReachable("Canvas/Popup/Body/OK Button", true, 3));
    EXPECT_TRUE(driver.WaitReachable("Canvas/Popup/Body/OK Button", true, 4)) << driver.error();
    // Holds only if the wait did not return in mid-slide; on frame 4 the popup is still 100 too
    // far right.
    EXPECT_EQ(ok->GetComponent<RectTransform>()->GetWorldCorners()[0].x, OnScreen({-100, 0}).x);
}

TEST_F(UiDriverTest, AButtonThatPulsesInPlaceIsStillEnoughToPress) {
    // The play button's loop: for as long as it waits for a press it grows by 6 % and back over 1.2 s about
    // its bottom edge, so its centre creeps up and down a little every frame.
    ok->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
    canvas->gameObject().AddComponent<FrameCounter>().onFrame = [this](int frame) {
        // Runs from 1 at frame 0 to 1.06 at frame 36 and back to 1 at frame 72. The steepest
        // change is about 0.03 * 6.2832 / 72 = 0.0026 a frame, which moves the centre of a button
        // 100 high by about 0.13. The wait has to let that pass while still rejecting a slide of
        // 100 a frame.
        const float scale = 1.0f + 0.03f * (1.0f - std::cos(static_cast<float>(frame) * 6.2832f / 72.0f));
        ok->transform().SetLocalScale({scale, scale, 1.0f});
    };
    ASSERT_TRUE(driver.WaitReachable("Canvas/Popup/Body/OK Button", true, 30)) << driver.error();
    ASSERT_TRUE(driver.Press("Canvas/Popup/Body/OK Button")) << driver.error();
    EXPECT_EQ(okClicks, 1);
}

TEST_F(UiDriverTest, CopiesOfOneTemplateAreReachedAndPressedOneByOne) {
    RectTransform& list = MakeRect("List", *canvas, {0, 600}, {800, 400});
    std::vector<Button*> entries;
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The three share the path Canvas/List/Entry, so a path cannot tell them apart and the
        // driver is given the object instead. They stand at x -250, 0 and 250, which leaves 50
        // between buttons 200 wide.
        Button& entry =
            MakeWidget<Button>("Entry", list, {-250.0f + 250.0f * static_cast<float>(i), 0}, {200, 100});
        entry.onClick.AddListener([&clicks, i] { ++clicks[static_cast<std::size_t>(i)]; });
        entries.push_back(&entry);
    }
    Frame();
    ASSERT_TRUE(driver.WaitReachable(entries[2]->gameObject())) << driver.error();
    ASSERT_TRUE(driver.Press(entries[2]->gameObject())) << driver.error();
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1}));
    entries[1]->interactable = false;
    EXPECT_FALSE(driver.Press(entries[1]->gameObject()));
    EXPECT_NE(driver.error().find("Cannot reach \"Canvas/List/Entry\": it is not interactable"),
              std::string::npos)
        << driver.error();
}

TEST_F(UiDriverTest, WaitingForAnAnswerStepsFramesOnTheWallClockUntilItComesOrTheTimeIsUp) {
    // Atomic because the backend thread writes it while the test thread polls it.
    std::atomic<bool> answered = false;
    int frames = 0;
    canvas->gameObject().AddComponent<FrameCounter>().onFrame = [&frames](int) { ++frames; };
    std::thread backend([&answered] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        answered = true;
    });
    // Checked with EXPECT, not ASSERT: leaving the test here would destroy a thread that is still
    // joinable, which terminates the whole process.
    EXPECT_TRUE(driver.WaitForAnswer([&answered] { return answered.load(); }, "the answer", 10.0))
        << driver.error();
    backend.join();
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 31) << "each frame lasts a millisecond at least";

    logs.Clear();
    EXPECT_FALSE(driver.WaitForAnswer([] { return false; }, "an answer that never comes", 0.05));
    EXPECT_NE(driver.error().find("for an answer that never comes in vain"), std::string::npos)
        << driver.error();
    EXPECT_EQ(logs.Count(LogLevel::Error, "an answer that never comes"), 1);
}

TEST_F(UiDriverTest, WaitsStepUntilAnElementShowsOrReadsAText) {
    Text& label = MakeRect("Label", *body, {0, 400}, {400, 80}).gameObject().AddComponent<Text>();
    label.gameObject().SetActive(false);
    // A label that shows on the third frame and counts up from then on.
    canvas->gameObject().AddComponent<FrameCounter>().onFrame = [&label](int frame) {
        // The counter sits on the canvas because the label itself is off at first. The label shows
        // on frame 3, past the first wait's two frames and within the next wait's one; the text
        // wait then covers frames 4 to 6 and succeeds on its last.
        label.gameObject().SetActive(frame >= 3);
        label.text = "Level " + std::to_string(frame);
    };
    EXPECT_FALSE(driver.WaitActive("Canvas/Popup/Body/Label", 2));
    EXPECT_TRUE(driver.WaitActive("Canvas/Popup/Body/Label", 1));
    EXPECT_TRUE(driver.WaitText("Canvas/Popup/Body/Label", "Level 6", 3));
    EXPECT_EQ(UiDriver::TextAt("Canvas/Popup/Body/Label"), "Level 6");
    EXPECT_FALSE(driver.WaitText("Canvas/Popup/Body/Label", "Level 2", 3));
    EXPECT_NE(driver.error().find("Waited 3 frames for \"Canvas/Popup/Body/Label\" to read \"Level 2\""),
              std::string::npos)
        << driver.error();
    EXPECT_EQ(UiDriver::TextAt("Canvas/Popup/Body/OK Button"), std::nullopt);
}

} // namespace
} // namespace engine::test
