/*
 * Checks `PauseControl` against the ways a pause can begin or end: the player's toggle or escape,
 * the window's focus, and the game's own `Application::SetPaused`. A pause stops the time scale
 * and the audio listener, and resuming gives back the values they had before. The tests mix these
 * ways in different orders, because a returning focus may end only the pause that losing it began.
 */
#include "platform/desktop/pause_control.hpp"
#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace {

using desktop::PauseControl;
using engine::Time;

class PauseControlTest : public testing::Test {
protected:
    ~PauseControlTest() override { engine::Application::Reset(); }

    engine::TestWorld world;
    PauseControl pause;
};

TEST_F(PauseControlTest, EscapeStopsGameTimeAndSoundAndGivesBackTheGamesTimeScale) {
    // A scale other than 1, so that resuming to a fixed 1 would fail the test.
    Time::SetTimeScale(0.5f);
    world.Step();
    pause.Toggle();
    const double pausedAt = Time::time();
    world.Step(30);
    EXPECT_TRUE(pause.paused());
    // Exact equality is meant: 30 steps at scale 0 add nothing to the time.
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_TRUE(engine::AudioListener::pause());

    pause.Toggle();
    world.Step(60);
    EXPECT_FALSE(pause.paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // 60 steps make one second, times 0.5 is 0.5 seconds of game time.
    EXPECT_NEAR(Time::time() - pausedAt, 0.5, 1e-6) << "one real second at half speed";
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(PauseControlTest, LosingFocusPausesUntilFocusComesBack) {
    pause.OnFocusChanged(false);
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    pause.OnFocusChanged(true);
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseControlTest, FocusComingBackLeavesThePlayersOwnPause) {
    pause.Toggle();
    // The game is already paused here, so losing focus must not claim this pause as its own.
    pause.OnFocusChanged(false);
    pause.OnFocusChanged(true);
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    pause.Toggle();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseControlTest, EscapeDuringAFocusPauseResumesIt) {
    pause.OnFocusChanged(false);
    // The toggle ends a pause whoever began it, and the focus gain that follows must not bring
    // about another change.
    pause.Toggle();
    EXPECT_FALSE(pause.paused());
    pause.OnFocusChanged(true); // nothing left to resume
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseControlTest, EscapeGoesToTheBackHandlersFirstAndPausesOnlyWhenNoneUsedIt) {
    bool popupOpen = true;
    // A handler returns true when it has used the press. The first press finds the popup open and
    // stops here; later ones return false, so escape goes on to toggle the pause.
    const auto id = engine::Application::SubscribeBackPressed([&popupOpen] {
        const bool used = popupOpen;
        popupOpen = false;
        return used;
    });
    pause.Escape();
    EXPECT_FALSE(popupOpen);
    EXPECT_FALSE(pause.paused()) << "the press closed the popup";
    pause.Escape();
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    pause.Escape();
    EXPECT_FALSE(pause.paused());
    // The handler holds a reference to the local `popupOpen`, so it must be gone before the test
    // returns.
    engine::Application::UnsubscribeBackPressed(id);
}

TEST_F(PauseControlTest, TheGamesOwnResumeGivesBackTimeAndSound) {
    Time::SetTimeScale(0.5f);
    // Paused behind the control's back, through the application; the control still has to report
    // it and stop time and sound.
    engine::Application::SetPaused(true);
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    engine::Application::SetPaused(false); // the pause overlay's Resume button
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(engine::AudioListener::pause());

    engine::AudioListener::SetPause(true); // the player switched the sound off
    pause.Toggle();
    pause.Toggle();
    EXPECT_TRUE(engine::AudioListener::pause()) << "resuming leaves the sound off";
    // The listener is reached through static calls, so the sound is switched on again for later
    // tests.
    engine::AudioListener::SetPause(false);

    pause.OnFocusChanged(false);
    // Ending the focus pause this way must also forget that focus caused it, or the focus gain
    // below would end the player's new pause.
    engine::Application::SetPaused(false);
    engine::Application::SetPaused(true); // the player's own pause after that
    pause.OnFocusChanged(true);
    EXPECT_TRUE(pause.paused()) << "focus coming back resumes only the pause it made";
}

} // namespace
