#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/audio/haptics.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/ui/button.hpp"
#include "services/audio_sm.hpp"
#include "services/vibration_manager.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"
#include "ui/button_on_click_feedbacks.hpp"
#include "ui/button_scale_loop_before_clicked.hpp"

#include <memory>

namespace bw {
namespace {

using engine::Button;
using engine::Vector2;
using engine::Vector3;

class ButtonFeelTest : public engine::test::UiFixture {
protected:
    ButtonFeelTest() {
        VibrationManager::SetHaptics(true);
        engine::Haptics::Reset();
    }
    ~ButtonFeelTest() override { engine::Haptics::Reset(); }

    template <class Feel, class Configure>
    Feel& MakeButton(const std::string& name, Vector2 center, Configure configure) {
        Button& button = MakeWidget<Button>(name, *canvas, center);
        button.gameObject().SetActive(false);
        Feel& feel = button.gameObject().AddComponent<Feel>();
        configure(feel);
        button.gameObject().SetActive(true);
        return feel;
    }

    static void AllFeedbacks(ButtonOnClickFeedbacks& feel) {
        feel.punchScale = feel.spine = feel.sfx = feel.haptic = true;
    }
};

TEST_F(ButtonFeelTest, AClickPlaysTheClickSoundAndTheSelectionHapticThroughTheServices) {
    engine::AudioClip click;
    click.name = "click";
    engine::GameObject& audioObject = engine::GameObject::Create("Audio");
    audioObject.SetActive(false);
    Sound record;
    record.name = "click";
    record.clips.emplace_back(&click);
    audioObject.AddComponent<AudioSM>().sounds.push_back(record);
    audioObject.SetActive(true);

    MakeButton<ButtonOnClickFeedbacks>("Play", {0, 0}, AllFeedbacks);
    Tap({0, 0});
    ASSERT_EQ(engine::AudioOutput::Current().played().size(), 1u);
    EXPECT_EQ(engine::AudioOutput::Current().played()[0].clip, "click");
    EXPECT_EQ(engine::Haptics::felt(), std::vector<engine::HapticTypes>{engine::HapticTypes::Selection});

    MakeButton<ButtonOnClickFeedbacks>("Quiet", {0, 300},
                                       [](ButtonOnClickFeedbacks& feel) { feel.punchScale = true; });
    Tap({0, 300});
    EXPECT_EQ(engine::AudioOutput::Current().played().size(), 1u);
    EXPECT_EQ(engine::Haptics::felt().size(), 1u);
}

TEST_F(ButtonFeelTest, ASecondQuickClickRestartsThePunchAndSpinFromRest) {
    ButtonOnClickFeedbacks& twice = MakeButton<ButtonOnClickFeedbacks>("Twice", {0, 0}, AllFeedbacks);
    ButtonOnClickFeedbacks& once = MakeButton<ButtonOnClickFeedbacks>("Once", {0, 300}, AllFeedbacks);
    engine::Transform& a = twice.transform();
    engine::Transform& b = once.transform();
    twice.Play();
    headless.StepSeconds(0.1);
    ASSERT_NE(a.localScale(), Vector3::one()) << "punching";
    twice.Play();
    EXPECT_EQ(a.localScale(), Vector3::one());
    EXPECT_EQ(a.localRotation(), engine::Quaternion::identity());
    once.Play();
    headless.StepSeconds(0.2);
    EXPECT_EQ(a.localScale(), b.localScale()) << "only the second punch is left";
    EXPECT_EQ(a.localEulerAngles(), b.localEulerAngles());
    headless.StepSeconds(0.4);
    EXPECT_EQ(a.localScale(), Vector3::one());
    EXPECT_EQ(a.localRotation(), engine::Quaternion::identity());
}

TEST_F(ButtonFeelTest, ThePulseRunsUntilTheFirstClickAndStopsWhereItIs) {
    auto& pulse =
        MakeButton<ButtonScaleLoopBeforeClicked>("Claim", {0, 0}, [](ButtonScaleLoopBeforeClicked& feel) {
            feel.scale = 1.2f;
            feel.duration = 0.5f;
        });
    headless.StepSeconds(0.5);
    EXPECT_NEAR(pulse.transform().localScale().x, 1.2f, 1e-3);
    headless.StepSeconds(0.5);
    EXPECT_NEAR(pulse.transform().localScale().x, 1.0f, 1e-3);
    headless.StepSeconds(2.25); // looping: half way up again
    const float at = pulse.transform().localScale().x;
    EXPECT_GT(at, 1.0f);
    EXPECT_LT(at, 1.2f);
    Tap({0, 0});
    const float stoppedAt = pulse.transform().localScale().x;
    headless.StepSeconds(1.0);
    EXPECT_EQ(pulse.transform().localScale().x, stoppedAt);
}

TEST_F(ButtonFeelTest, OnACaptionThePulseRunsUntilItsButtonIsClickedAndLeavesTheButtonsScale) {
    Button& button = MakeWidget<Button>("Play", *canvas, {0, 0});
    engine::GameObject& caption = engine::GameObject::Create("Label", &button.transform());
    caption.SetActive(false);
    caption.AddComponent<engine::RectTransform>();
    caption.AddComponent<ButtonScaleLoopBeforeClicked>().scale = 1.2f;
    caption.SetActive(true);
    headless.StepSeconds(0.5);
    EXPECT_NEAR(caption.transform().localScale().x, 1.2f, 1e-3);
    EXPECT_EQ(button.transform().localScale(), Vector3::one());
    headless.StepSeconds(0.25);
    Tap({0, 0});
    const float stoppedAt = caption.transform().localScale().x;
    EXPECT_GT(stoppedAt, 1.0f);
    headless.StepSeconds(1.0);
    EXPECT_EQ(caption.transform().localScale().x, stoppedAt);
}

} // namespace
} // namespace bw
