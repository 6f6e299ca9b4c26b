/*
 * Steps a headless world with chosen frame times and checks the rates a counter publishes, then
 * the text and colour a display makes of a rate. Both work through shared integer variables, so
 * the display test sets the average by hand and needs no counter.
 */
#include "platform/headless/test_world.hpp"
#include "services/fps_counter.hpp"
#include "services/fps_display.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

class FpsTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    bw::IntVar average;
    bw::IntVar high;
    bw::IntVar low;

    bw::FPSCounter& Counter(int frameRange) {
        auto& counter = world.Add<bw::FPSCounter>("FPS");
        counter.frameRange = frameRange;
        counter.averageFPS = engine::Ref<bw::IntVar>(&average);
        counter.highFPS = engine::Ref<bw::IntVar>(&high);
        counter.lowFPS = engine::Ref<bw::IntVar>(&low);
        return counter;
    }
    // Frame times that are exact in binary, so 1 / time is an exact integer.
    void StepAt(float frameSec) {
        world.frameDeltaSec = frameSec;
        world.Step();
    }
};

TEST_F(FpsTest, CountsAverageHighAndLowOverTheFrameRange) {
    Counter(3);
    struct Row {
        float frameSec;
        int average;
        int high;
        int low;
    };
    // Unfilled slots count as 0: the first frame gives 64 / 3 = 21 with a low of 0. Once all three
    // are filled the low is 16 and the average 112 / 3 = 37.
    const Row rows[] = {
        {1.0f / 64, 21, 64, 0}, // buffer 64, 0, 0
        {1.0f / 32, 32, 64, 0}, // 64, 32, 0
        {1.0f / 16, 37, 64, 16},
        {1.0f / 16, 21, 32, 16}, // the oldest entry is replaced: 16, 32, 16
    };
    for (const Row& row : rows) {
        StepAt(row.frameSec);
        EXPECT_EQ(average.v(), row.average);
        EXPECT_EQ(high.v(), row.high);
        EXPECT_EQ(low.v(), row.low);
    }
}

TEST_F(FpsTest, NonPositiveFrameRangeUsesAOneFrameBuffer) {
    // The counter corrects the 0 to 1 itself. With one slot the second frame replaces the first,
    // so all three values are 16; two slots would average 24.
    auto& counter = Counter(0);
    StepAt(1.0f / 32);
    StepAt(1.0f / 16);
    EXPECT_EQ(counter.frameRange, 1);
    EXPECT_EQ(average.v(), 16);
    EXPECT_EQ(high.v(), 16);
    EXPECT_EQ(low.v(), 16);
}

TEST_F(FpsTest, DisplayShowsClampedTextsColouredByTheFirstMatchingThreshold) {
    bw::BoolVar panel;
    panel.v(true);
    engine::GameObject& object = world.Create("Panel");
    object.SetActive(false);
    auto& label = world.Create("Average").AddComponent<engine::Text>();
    auto& display = object.AddComponent<bw::FPSDisplay>();
    display.isFPSPanelActive = engine::Ref<bw::BoolVar>(&panel);
    display.averageFPS = engine::Ref<bw::IntVar>(&average);
    display.averageFPSLabel = engine::Ref<engine::Text>(&label);
    const engine::Color green(0, 1, 0, 1);
    const engine::Color yellow(1, 1, 0, 1);
    const engine::Color red(1, 0, 0, 1);
    // Thresholds are tried in order and are inclusive, so 30 is yellow. With the 0 entry first, 57
    // would turn red.
    display.coloring = {{green, 50}, {yellow, 30}, {red, 0}};
    object.SetActive(true);

    struct Row {
        int fps;
        const char* text;
        engine::Color color;
    };
    // Row order matters: -3 keeps the green left by 250.
    const Row rows[] = {{57, "57", green},   {30, "30", yellow}, {12, "12", red}, {7, "07", red},
                        {250, "199", green}, {-3, "00", green}}; // no threshold matches -3: colour kept
    for (const Row& row : rows) {
        average.v(row.fps);
        world.Step();
        EXPECT_EQ(label.text, row.text) << row.fps;
        EXPECT_EQ(label.color, row.color) << row.fps;
    }

    // Were the panel still shown, 40 would give a yellow "40"; the "00" is left over from the -3
    // row.
    panel.v(false);
    average.v(40);
    world.Step();
    EXPECT_EQ(label.text, "00") << "hidden panel: labels left alone";
}

} // namespace
