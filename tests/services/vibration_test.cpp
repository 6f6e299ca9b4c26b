/*
 * Checks which haptic presets VibrationManager plays and when its on/off setting lets them
 * through. The engine's felt list records what was played, so tests compare whole sequences and
 * notice wrong order or extra pulses. VibrationSetter links a stored BoolVar to the manager, and
 * StartSetter brings one to life.
 */
#include "platform/engine/audio/haptics.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "services/vibration_manager.hpp"
#include "services/vibration_setter.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using bw::VibrationManager;
using engine::HapticTypes;

class VibrationTest : public ::testing::Test {
protected:
    VibrationTest() {
        // The setting lives in static state and some tests switch it off, so it is turned on again
        // here rather than left to test order.
        VibrationManager::SetHaptics(true);
        engine::Haptics::Reset();
    }

    // A setter bound to the stored choice, after its first frame.
    void StartSetter() {
        engine::GameObject& object = world.Create("Settings");
        // Kept inactive until isHapticVar is assigned, so the setter starts with its variable in
        // place.
        object.SetActive(false);
        object.AddComponent<bw::VibrationSetter>().isHapticVar = engine::Ref<bw::BoolVar>(&stored);
        object.SetActive(true);
        world.Step();
    }

    engine::TestWorld world;
    bw::BoolVar stored;
};

TEST_F(VibrationTest, EachOperationPlaysItsPreset) {
    struct Row {
        void (*operation)();
        HapticTypes preset;
    };
    // Vibrate and HapticSelection are separate operations that share the Selection preset.
    const Row rows[] = {
        {&VibrationManager::Vibrate, HapticTypes::Selection},
        {&VibrationManager::HapticSuccess, HapticTypes::Success},
        {&VibrationManager::HapticFailure, HapticTypes::Failure},
        {&VibrationManager::HapticSelection, HapticTypes::Selection},
        {&VibrationManager::HapticSoft, HapticTypes::SoftImpact},
        {&VibrationManager::HapticLight, HapticTypes::LightImpact},
        {&VibrationManager::HapticMedium, HapticTypes::MediumImpact},
        {&VibrationManager::HapticHeavy, HapticTypes::HeavyImpact},
    };
    std::vector<HapticTypes> expected;
    for (const Row& row : rows) {
        row.operation();
        expected.push_back(row.preset);
    }
    VibrationManager::Haptic(HapticTypes::RigidImpact);
    expected.push_back(HapticTypes::RigidImpact);
    EXPECT_EQ(engine::Haptics::felt(), expected);
}

TEST_F(VibrationTest, LaunchPulseComesBeforeTheStoredSettingIsApplied) {
    stored.v(false);
    engine::LogCapture log;
    // Haptics are still on here, so the launch pulse is felt even though the stored choice is
    // false. Once the setter has started, that choice applies and HapticSoft stays silent, leaving
    // Success as the sole entry.
    VibrationManager::OnAppStart();
    StartSetter();
    VibrationManager::HapticSoft();

    EXPECT_EQ(log.Count(engine::LogLevel::Message, "Setting haptics to True"), 1);
    EXPECT_EQ(engine::Haptics::felt(), (std::vector<HapticTypes>{HapticTypes::Success}));
    EXPECT_FALSE(VibrationManager::IsHaptic());
}

TEST_F(VibrationTest, SettingChangesApplyAtOnceWithoutRestart) {
    stored.v(true);
    StartSetter();
    VibrationManager::HapticLight();
    // No frame is stepped between this assignment and the next pulse, so the setter has to react
    // to the change itself. Medium is dropped, and Heavy plays after the variable is set back.
    stored.v(false);
    VibrationManager::HapticMedium();
    stored.v(true);
    VibrationManager::HapticHeavy();

    EXPECT_EQ(engine::Haptics::felt(),
              (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::HeavyImpact}));
}

} // namespace
