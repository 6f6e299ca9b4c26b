/*
 * Steps bw::QualityManager through frames in a headless world and checks how it changes the
 * engine's quality level and target frame rate. Tests set the measured average and the forced-low
 * switch through shared variables, so no real frame timing is involved. Start builds a manager,
 * AlignToExamination puts it just before an examination frame, and FramesUntilLevelChange then
 * counts steps to the next change. Quality settings are global to the engine, so Start sets the
 * level anew for each manager.
 */
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/quality_settings.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "services/quality_manager.hpp"

#include <gtest/gtest.h>

namespace {

using engine::QualitySettings;

// Has to stay one less than the number of names given to SetNames in the fixture, since levels
// count from 0.
constexpr int HIGHEST = 5; // six levels

class QualityManagerTest : public ::testing::Test {
protected:
    QualityManagerTest() {
        QualitySettings::SetNames({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"});
        engine::GameObject& camera = world.Create("Main Camera");
        // A manager that finds no main camera logs an error and disables itself, so the other
        // tests depend on this tagged object.
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
    }

    // A manager started at `level`, after the frame in which it chose its level.
    bw::QualityManager& Start(int level, const std::function<void(bw::QualityManager&)>& configure = {}) {
        // Set before the manager is activated, because a manager that is not pinned takes its
        // starting level from the engine.
        QualitySettings::SetQualityLevel(level);
        engine::GameObject& object = world.Create("Quality");
        // Inactive while the references are assigned and configure runs, so the manager's startup
        // already sees its variables and any pinned level or log flag.
        object.SetActive(false);
        auto& manager = object.AddComponent<bw::QualityManager>();
        manager.averageFPS = engine::Ref<bw::IntVar>(&average);
        manager.isForcedLowQuality = engine::Ref<bw::BoolVar>(&forcedLow);
        if (configure) {
            configure(manager);
        }
        object.SetActive(true);
        world.Step();
        return manager;
    }
    // Frames until the level moves (examinations happen on frame numbers divisible by 5), or -1.
    int FramesUntilLevelChange(const bw::QualityManager& manager, int maxFrames) {
        const int start = manager.currentQualityLevel();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.Step();
            if (manager.currentQualityLevel() != start) {
                return frame;
            }
        }
        return -1;
    }
    // Steps so that the next frame is an examination frame, making run lengths exact.
    void AlignToExamination() {
        // With a frame count of 7 this steps to 8 and then 9 and stops, so the caller's next step
        // is frame 10, an examination frame.
        while ((engine::Time::frameCount() + 1) % 5 != 0) {
            world.Step();
        }
    }

    engine::TestWorld world;
    bw::IntVar average;
    bw::BoolVar forcedLow;
};

TEST_F(QualityManagerTest, StartsAtTheEnginesLevelWithItsTargetAndTolerance) {
    struct Row {
        int level;
        int targetFPS;
        int tolerance;
    };
    // Both tolerances fit a quarter of the target with the fraction dropped: 60 / 4 = 15 and 30 /
    // 4 = 7.
    for (const Row& row : {Row{3, 60, 15}, Row{0, 30, 7}}) {
        auto& manager = Start(row.level);
        EXPECT_EQ(manager.currentQualityLevel(), row.level);
        EXPECT_EQ(QualitySettings::targetFrameRate(), row.targetFPS);
        EXPECT_EQ(manager.tolerance(), row.tolerance);
        // The old manager has to be gone before the next row starts, or two managers would act on
        // the same global quality level.
        engine::Destroy(manager.gameObject());
        world.Step();
    }
}

TEST_F(QualityManagerTest, LevelMovesAfterFifteenExaminationsOnOneSide) {
    // (start level, average, frames until the level moves or -1 within 200 frames, level after)
    struct Row {
        int level;
        int fps;
        int frames;
        int after;
    };
    const Row rows[] = {
        {3, 44, 71, 2}, // below 60 - 15: low
        {3, 45, 71, 4}, // at the threshold: sufficient
        {0, 22, -1, 0}, // low, but level 0 is the floor
        {0, 23, 71, 1}, // 30 - 7 = 23 is sufficient
        {HIGHEST, 60, -1, HIGHEST},
    };
    for (const Row& row : rows) {
        auto& manager = Start(row.level);
        average.v(row.fps);
        // From this alignment, 200 frames contain 40 examinations, at frames 1, 6 and so on up to
        // 196. A result of -1 therefore means the level held far beyond the 15 needed for a move.
        AlignToExamination();
        // 15 examinations 5 frames apart: the 1st on the next frame, the 15th 70 frames later.
        EXPECT_EQ(FramesUntilLevelChange(manager, 200), row.frames) << row.level << " at " << row.fps;
        EXPECT_EQ(manager.currentQualityLevel(), row.after);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), row.after);
        engine::Destroy(manager.gameObject());
        world.Step();
    }
}

TEST_F(QualityManagerTest, OneSufficientExaminationRestartsTheLowRun) {
    auto& manager = Start(3);
    average.v(30);
    AlignToExamination();
    world.Step(66); // 14 low examinations
    // The threshold at level 3 is 60 - 15 = 45, so 59 is sufficient although it lies below the
    // target.
    average.v(59);
    world.Step(5); // one sufficient
    average.v(30);
    EXPECT_EQ(manager.currentQualityLevel(), 3);
    // The last examination was on the frame just stepped, so the next ones fall at 5, 10 and
    // onwards, and the 15th low one at 75. Had the earlier 14 still counted, the level would have
    // dropped after 5 frames.
    EXPECT_EQ(FramesUntilLevelChange(manager, 200), 75);
}

TEST_F(QualityManagerTest, ForcedLowSwitchAppliesTheLowestLevelAndGivesTheOldOneBack) {
    auto& manager = Start(3);
    // Takes effect during the assignment: the level and target are checked without stepping a
    // frame.
    forcedLow.v(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
    // Without the switch, an average this high would raise the level within the 200 frames below.
    average.v(100);
    world.Step(200);
    EXPECT_EQ(manager.currentQualityLevel(), 0) << "no adaptation while forced low";

    forcedLow.v(false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
}

TEST_F(QualityManagerTest, PinnedLevelStaysWhateverTheFrameRate) {
    // The pinned level 2 differs from the engine's starting level 4, so the test shows that the
    // pin replaces it. The average of 5 would otherwise pull the level down further.
    auto& manager = Start(4, [](bw::QualityManager& m) {
        m.isForcedQuality = true;
        m.forcedQualityLevel = 2;
    });
    average.v(5);
    world.Step(200);
    EXPECT_EQ(manager.currentQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(QualityManagerTest, LogsEachLevelChangeByName) {
    // Created before Start so that the message for the starting level, High at index 3, is
    // captured too. Counting stops at the first change, which leaves exactly one message for
    // Medium.
    engine::LogCapture log;
    auto& manager = Start(3, [](bw::QualityManager& m) { m.isLog = true; });
    average.v(10);
    FramesUntilLevelChange(manager, 200);
    EXPECT_EQ(log.Count(engine::LogLevel::Message, "Quality level set to High"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Message, "Quality level set to Medium"), 1);
}

TEST_F(QualityManagerTest, WithoutMainCameraItDisablesItself) {
    engine::FindObjectOfType<engine::Camera>()->gameObject().SetActive(false);
    engine::LogCapture log;
    auto& manager = Start(3);
    average.v(10);
    // Long enough for an enabled manager to lower the level at this average, so an unchanged level
    // 3 shows it stopped working.
    world.Step(200);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "There is no main camera!"), 1);
    EXPECT_FALSE(manager.enabled());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

} // namespace
