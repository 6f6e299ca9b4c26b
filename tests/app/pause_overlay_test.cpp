/*
 * Plays real levels with a bot and checks what pausing does to them: going home must leave the
 * home screen as it was before any run, and resuming must let the same run continue. The fixture
 * counts level ends through a static event and, in desktop builds, owns the control that stops
 * game time. Tests call rider.Find() after StartGame and before the helpers that read the rider. A
 * HomeLook taken before the first level is the reference for later ones.
 */
#include "app/breezeway/drag_driver.hpp"
#include "app/breezeway/greedy_bot.hpp"
#include "app/breezeway/level_buttons.hpp"
#include "app/breezeway/rider_view.hpp"
#include "flow/game_state.hpp"
#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/score_controller.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "tests/app/game_screens_fixture.hpp"
#include "toolbox/typed_vars.hpp"
#include "ui/popup_controller.hpp"

#include <memory>

#ifdef BW_HAVE_DESKTOP
#include "platform/desktop/pause_control.hpp"
#endif

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* PAUSE_BUTTON = "UI/Gameplay HUD/Pause Button";
constexpr const char* RESUME_BUTTON = "UI/Popups/Pause/Body/Resume Button";
constexpr const char* HOME_BUTTON = "UI/Popups/Pause/Body/Home Button";
constexpr const char* HOME_CAMERA = "Game/Camera Rig/Home Camera";
constexpr const char* IN_GAME_CAMERA = "Game/Camera Rig/In Game Camera";

// What the home screen shows of the rider, compared between a fresh home and one come back to.
struct HomeLook {
    engine::Vector3 riderPosition;
    int cubes = 0;
    int sharedCubes = 0;
    int score = 0;
    int scoreVar = 0;
    bool homeCamera = false;
    bool inGameCamera = false;
    bool trailEmitting = false;
    std::size_t trailPoints = 0;

    // The defaulted comparison covers every field, so a field added here is compared at once; Look
    // and PrintTo have to be extended by hand.
    bool operator==(const HomeLook&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints it when a comparison fails, so it
// must stay in the namespace of HomeLook.
void PrintTo(const HomeLook& look, std::ostream* out) {
    *out << "rider at " << look.riderPosition.x << "," << look.riderPosition.y << "," << look.riderPosition.z
         << " on " << look.cubes << " cubes (shared " << look.sharedCubes << "), score " << look.score << " ("
         << look.scoreVar << "), home camera " << look.homeCamera << ", in-game camera " << look.inGameCamera
         << ", trail emitting " << look.trailEmitting << " with " << look.trailPoints << " points";
}

class PauseOverlayTest : public GameScreensTest {
protected:
    void OnGameMade() override {
        // The handler captures the fixture and the event is static, so it would outlive the test
        // if OnGameStopping did not clear it. Clear drops the handlers of others as well.
        ZarvoGameManager::OnLevelEnd.Add(Action([this] { ++levelEnds; }));
#ifdef BW_HAVE_DESKTOP
        // The window's pause, which stops game time while the overlay is up.
        pauseControl = std::make_unique<desktop::PauseControl>();
#endif
    }
    void OnGameStopping() override {
        ZarvoGameManager::OnLevelEnd.Clear();
#ifdef BW_HAVE_DESKTOP
        pauseControl.reset();
#endif
    }

    HomeLook Look() {
        const engine::TrailRenderer* trail =
            UiDriver::Find("Game/Rider")->GetComponentInChildren<engine::TrailRenderer>(true);
        // Cubes and score are each read from two places, so a reset that misses one of them makes
        // the looks differ.
        return {.riderPosition = rider.stack()->transform().position(),
                .cubes = rider.CubeCount(),
                .sharedCubes = BreezeWayShared::NbCubes,
                .score = ScoreController::Score,
                .scoreVar = Asset<IntVar>("Score").v(),
                .homeCamera = UiDriver::Find(HOME_CAMERA)->activeSelf(),
                .inGameCamera = UiDriver::Find(IN_GAME_CAMERA)->activeSelf(),
                .trailEmitting = trail->emitting,
                .trailPoints = trail->points().size()};
    }

    // A level opened from home with the play button.
    void OpenLevel() {
        // ASSERT_ returns from the function it stands in, so helpers using it must return void,
        // and a failure here leaves the helper but not the calling test.
        ASSERT_TRUE(_ui->WaitReachable(LevelButtons::HOME_PLAY_BUTTON) &&
                    _ui->Press(LevelButtons::HOME_PLAY_BUTTON))
            << _ui->error();
    }

    void WaitFor(GameStateSO* (*state)(), const std::string& what) {
        // The level's creation is the backend's answer.
        ASSERT_TRUE(_ui->WaitForAnswer([state] { return GameState::CurrentState() == state(); }, what))
            << _ui->error();
    }

    // The greedy bot steers until the stack holds `cubes`.
    void PlayUntilTheStackHolds(int cubes) {
        GreedyBot bot;
        DragDriver finger(_app->input());
        ASSERT_TRUE(_ui->WaitUntil(
            [&] {
                // The condition also does the work: each time the wait evaluates it, the bot picks
                // a new target and the drag is corrected towards it.
                finger.Steer(bot.TargetOffset(rider), rider.OffsetX(), rider.move()->inputSpeed);
                return rider.CubeCount() >= cubes;
            },
            "a stack of " + std::to_string(cubes), 3000))
            << _ui->error();
        // Without a target the drag ends, so no steering carries over into the pause or the next
        // run.
        finger.Steer(std::nullopt, 0.0f, 0.0f);
        ASSERT_EQ(GameState::CurrentState(), GameState::Gameplay()) << "the run ended before the stack grew";
    }

    void PauseAndGoHome() {
        // Pauses directly instead of through the HUD's button, so the same helper serves the
        // countdown and the run. The overlay is expected to open in response, which the wait for
        // its home button confirms.
        engine::Application::SetPaused(true);
        ASSERT_TRUE(_ui->WaitReachable(HOME_BUTTON) && _ui->Press(HOME_BUTTON)) << _ui->error();
        EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoPlay());
        EXPECT_FALSE(engine::Application::isPaused());
        // Frames at home, where nothing may start the level again or grow the stack.
        _app->world().Step(120);
        // Checked again after the frames, as a countdown or backend answer still under way could
        // start the level late.
        EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoPlay());
    }

    RiderView rider;
    int levelEnds = 0;
#ifdef BW_HAVE_DESKTOP
    std::unique_ptr<desktop::PauseControl> pauseControl;
#endif
};

TEST_F(PauseOverlayTest, HomeFromAPausedLevelLeavesItAsAFreshHomeWithoutAScore) {
    StartGame(SignUp("google", "pause@example.com", "pauser"));
    ASSERT_TRUE(rider.Find());
    const HomeLook fresh = Look();
    // Makes sure the reference is a real home look; otherwise two equally wrong looks would pass
    // as equal.
    ASSERT_EQ(fresh.cubes, 1);
    ASSERT_TRUE(fresh.homeCamera);

    {
        SCOPED_TRACE("left in the middle of a run");
        OpenLevel();
        WaitFor(&GameState::Gameplay, "the run");
        // Growing from 1 cube to 4 gives the return home something to undo: cubes left on the
        // stack would show in the comparison.
        PlayUntilTheStackHolds(4);
        PauseAndGoHome();
        EXPECT_EQ(Look(), fresh);
    }
    {
        SCOPED_TRACE("left during the countdown");
        OpenLevel();
        // Here the level is left before Gameplay begins, so a countdown that went on at home would
        // be caught.
        WaitFor(&GameState::Pregame, "the countdown");
        PauseAndGoHome();
        EXPECT_EQ(Look(), fresh);
    }
    EXPECT_EQ(levelEnds, 0) << "no score is posted for a level left";

    SCOPED_TRACE("the next run");
    OpenLevel();
    WaitFor(&GameState::Gameplay, "the run");
    // One cube again shows that nothing of the earlier stack of 4 came along; the second cube and
    // the distance below show that the new run really moves.
    EXPECT_EQ(rider.CubeCount(), 1);
    EXPECT_TRUE(UiDriver::Find(IN_GAME_CAMERA)->activeSelf());
    PlayUntilTheStackHolds(2);
    EXPECT_GT(BreezeWayShared::DistanceDone, 0.0f);
}

bool OverlayOpen() {
    return UiDriver::Find("UI/Popups/Pause")->GetComponent<PopupController>()->IsOpen();
}

TEST_F(PauseOverlayTest, TheHudsPauseButtonHoldsTheRunUntilResume) {
    StartGame(SignUp("apple", "button@example.com", "buttoner"));
    ASSERT_TRUE(rider.Find());
    OpenLevel();
    WaitFor(&GameState::Gameplay, "the run");
    ASSERT_TRUE(_ui->WaitReachable(PAUSE_BUTTON) && _ui->Press(PAUSE_BUTTON)) << _ui->error();
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_TRUE(OverlayOpen());
    ASSERT_TRUE(_ui->WaitReachable(RESUME_BUTTON)) << _ui->error();
    // Read only once the resume button is reachable, because frames pass during that wait. It is
    // the mark for both the standstill and the later progress.
    const float distance = BreezeWayShared::DistanceDone;
#ifdef BW_HAVE_DESKTOP
    _app->world().Step(30);
    EXPECT_EQ(BreezeWayShared::DistanceDone, distance) << "the rider stands still under the overlay";
#endif

    ASSERT_TRUE(_ui->Press(RESUME_BUTTON)) << _ui->error();
    EXPECT_FALSE(engine::Application::isPaused());
    // The pause ends with the press, but the overlay may take some frames to close.
    EXPECT_TRUE(_ui->WaitUntil([] { return !OverlayOpen(); }, "the overlay to close")) << _ui->error();
    _app->world().Step(30);
    EXPECT_GT(BreezeWayShared::DistanceDone, distance);
    EXPECT_EQ(GameState::CurrentState(), GameState::Gameplay());
    EXPECT_EQ(levelEnds, 0);
}

} // namespace
} // namespace bw::test
