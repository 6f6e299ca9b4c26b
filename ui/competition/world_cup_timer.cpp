#include "ui/competition/world_cup_timer.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/time/waits.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "toolbox/extensions.hpp"
#include "ui/competition/time_left.hpp"

namespace bw {

namespace {
const GameWeek* CurrentGameWeek() {
    return ZarvoGames::gameWeek ? &*ZarvoGames::gameWeek : nullptr;
}
} // namespace

void WorldCupTimer::OnEnable() {
    ZarvoGames::OnGameWeekChanged.Add(ActionOf<const GameWeek*>::Bind<&WorldCupTimer::Setup>(this));
    Setup(CurrentGameWeek());
}

void WorldCupTimer::OnDisable() {
    ZarvoGames::OnGameWeekChanged.Remove(ActionOf<const GameWeek*>::Bind<&WorldCupTimer::Setup>(this));
    StopCountdown();
}

void WorldCupTimer::TestSetup() {
    Setup(CurrentGameWeek());
}

void WorldCupTimer::Setup(const GameWeek* gameWeek) {
    StopCountdown();
    if (gameWeek == nullptr) {
        SetTitle(NO_GAME_WEEK_TEXT);
        return;
    }
    const bool started = TimeLeft(gameWeek->GameStart).count() <= 0;
    SetTitle(started ? TIME_LEFT_TEXT : NEXT_WORLD_CUP_TEXT);
    if (gameObject().activeInHierarchy()) {
        _countdownRoutine = StartCoroutine(Countdown(started ? gameWeek->GameEnd : gameWeek->GameStart));
    }
}

// Past the target the setup runs again a second later: the week has begun (the title turns to the time
// left) or ended (the text keeps its last value until the next week comes).
engine::Routine WorldCupTimer::Countdown(DateTime target) {
    for (std::chrono::seconds left = TimeLeft(target); left.count() > 0; left = TimeLeft(target)) {
        if (waitText) {
            waitText->text = Extensions::ToTimeString(left, true);
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    co_await engine::WaitForSecondsRealtime{1.0f};
    Setup(CurrentGameWeek());
}

void WorldCupTimer::StopCountdown() {
    StopCoroutine(_countdownRoutine);
    _countdownRoutine = {};
}

void WorldCupTimer::SetTitle(std::string_view title) {
    if (waitTitle) {
        waitTitle->text = std::string(title);
    }
}

} // namespace bw
