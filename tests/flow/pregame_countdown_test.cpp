/*
 * Plays the pregame countdown on a panel in real Pregame and Gameplay states, following the
 * label's text and alpha through game time. Show adds and starts a countdown, StepTo moves to a
 * time measured from that start, and the tests then tap, hide or disable it. A countdown that
 * finishes, or a third tap, asks for Gameplay; one that is hidden or disabled must start over when
 * it returns.
 */
#include "flow/panel_visibility.hpp"
#include "flow/pregame_countdown.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/log_capture.hpp"
#include "tests/flow/flow_world.hpp"

#include <gtest/gtest.h>
#include <string>

namespace bw {
namespace {

class TestPanel : public PanelVisibility {
public:
    bool hidden = false;
    bool IsHidden() const override { return hidden; }
};

// The countdown panel shown on entering Pregame from the play tab.
class CountdownTest : public ::testing::Test {
protected:
    CountdownTest() {
        flow.EnterEntryState();
        GameState::SetState(flow.pregame);
        flow.test.frameDeltaSec = 0.005f;
        // The panel stays inactive so that Show can add a countdown and set its label and speed
        // before it first runs.
        panelObject.SetActive(false);
        label = &flow.test.Create("Label", &panelObject.transform()).AddComponent<engine::Text>();
        panel = &panelObject.AddComponent<TestPanel>();
    }

    PregameCountdown& Show(float speed) {
        auto& countdown = panelObject.AddComponent<PregameCountdown>();
        countdown.countdownText = label;
        countdown.speed = speed;
        // Taken just before activation, so that StepTo measures from the moment the countdown
        // starts. Its targets are absolute, so they have to increase within one showing.
        startSec = engine::Time::time();
        panelObject.SetActive(true);
        return countdown;
    }
    // Steps until `sec` of game time have passed since the panel was shown.
    void StepTo(double sec) { flow.test.StepSeconds(startSec + sec - engine::Time::time()); }

    FlowWorld flow;
    engine::GameObject& panelObject = flow.test.Create("CountdownPanel");
    engine::Text* label = nullptr;
    TestPanel* panel = nullptr;
    double startSec = 0.0;
};

// The checks are ranges except for Opaque, which is exactly 1: Faded is below 0.2, and FadingIn
// lies strictly between 0 and 1.
enum class Alpha { Opaque, Faded, FadingIn };

struct Moment {
    // Time in countdown steps, divided by the speed to get seconds: 3.05 units are 1.525 s at
    // speed 2 and 0.7625 s at speed 4.
    double units;
    const char* text;
    bool inGameplay;
    Alpha alpha;
};

TEST_F(CountdownTest, ShowsEachStepForOneUnitAndEntersGameplayAsGoShowsAtSpeedsTwoAndFour) {
    const Moment moments[] = {
        {0.4, "3", false, Alpha::Opaque}, {0.95, "3", false, Alpha::Faded},
        {1.4, "2", false, Alpha::Opaque}, {2.4, "1", false, Alpha::Opaque},
        {2.95, "1", false, Alpha::Faded}, {3.05, "GO", true, Alpha::FadingIn},
        {3.4, "GO", true, Alpha::Opaque}, {4.2, "GO", true, Alpha::Faded},
    };
    for (const float speed : {2.0f, 4.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        // The first round ends in Gameplay, which lists only ZarvoEndGame, so the variable is set
        // back to Pregame directly for the second round.
        if (GameState::CurrentState() == flow.gameplay) {
            flow.var->FinalizeSetValue(flow.pregame);
        }
        PregameCountdown& countdown = Show(speed);
        for (const Moment& moment : moments) {
            SCOPED_TRACE("at " + std::to_string(moment.units) + " units");
            StepTo(moment.units / speed);
            EXPECT_EQ(label->text, moment.text);
            EXPECT_EQ(GameState::CurrentState() == flow.gameplay, moment.inGameplay);
            if (moment.alpha == Alpha::Opaque) {
                EXPECT_FLOAT_EQ(label->color.a, 1.0f);
            } else if (moment.alpha == Alpha::Faded) {
                EXPECT_LT(label->color.a, 0.2f);
            } else {
                EXPECT_GT(label->color.a, 0.0f);
                EXPECT_LT(label->color.a, 1.0f);
            }
        }
        EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.5f);
        panelObject.SetActive(false);
        // The next round adds its own countdown to the same panel; the old one has to be gone, or
        // both would write to the label.
        engine::Destroy(countdown);
        flow.test.Step();
    }
}

TEST_F(CountdownTest, TheThirdTapStartsTheLevelAtOnceWithoutTheAnimationAskingAgain) {
    PregameCountdown& countdown = Show(2.0f);
    StepTo(0.1);
    engine::LogCapture log;

    countdown.Skip();
    countdown.Skip();
    EXPECT_EQ(GameState::CurrentState(), flow.pregame);
    EXPECT_FALSE(log.Contains("Skip countdown"));

    countdown.Skip();
    EXPECT_EQ(GameState::CurrentState(), flow.gameplay);
    EXPECT_TRUE(log.Contains("Skip countdown"));

    // At speed 2 the animation would ask for Gameplay after 3 / 2 = 1.5 s. Waiting until 3 s
    // passes that moment, and a second request from Gameplay itself would be refused with a
    // warning.
    StepTo(3.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0); // the animation's own Gameplay request did not run
}

TEST_F(CountdownTest, AHiddenPanelsCountdownHoldsAndStartsAgainWhenShown) {
    Show(2.0f);
    // 0.6 s at speed 2 is 1.2 units, within the second step, so the label holds "2" while the
    // panel is hidden.
    StepTo(0.6);
    panelObject.SetActive(false);
    StepTo(3.0);
    EXPECT_EQ(GameState::CurrentState(), flow.pregame) << "a countdown left does not start the level";
    EXPECT_EQ(label->text, "2");

    panelObject.SetActive(true);
    flow.test.Step();
    EXPECT_EQ(label->text, "3");
    // 1.6 s is 3.2 units, enough only because the count is measured from the new showing.
    flow.test.StepSeconds(1.6);
    EXPECT_EQ(GameState::CurrentState(), flow.gameplay);
}

TEST_F(CountdownTest, ReplaysOnEveryEnablingWhileThePanelIsShownOnly) {
    PregameCountdown& countdown = Show(2.0f);
    StepTo(0.6);
    EXPECT_EQ(label->text, "2");
    // These two taps stay below the three that skip, and would carry over if enabling did not
    // clear the count.
    countdown.Skip();
    countdown.Skip();

    countdown.SetEnabled(false);
    countdown.SetEnabled(true);
    flow.test.Step();
    EXPECT_EQ(label->text, "3");
    countdown.Skip(); // the count restarted: one tap is not the third
    EXPECT_EQ(GameState::CurrentState(), flow.pregame);

    countdown.SetEnabled(false);
    // The label is cleared so that a replay would show: 0.2 s is 0.4 units, when a running
    // countdown reads "3". Enabling under a hidden panel must leave it untouched.
    label->text = "";
    panel->hidden = true;
    countdown.SetEnabled(true);
    flow.test.StepSeconds(0.2);
    EXPECT_EQ(label->text, "");
}

} // namespace
} // namespace bw
