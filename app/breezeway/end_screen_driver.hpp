#pragma once

#include "app/breezeway/run_result.hpp"
#include "platform/headless/ui_driver.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "toolbox/delegate.hpp"

#include <optional>
#include <string>

namespace bw {

// Reads and presses the screens after a run as a player does, frame by frame at a player's pace (the end
// screen's time-out and pop-ins run on the clock of the frames): the end screen, the rank screen's way
// back to the lobby and a brawl's results. Each step refuses (false, after an error line) when a screen
// never shows what it must or a button cannot be pressed.
class EndScreenDriver {
public:
    static constexpr const char* END_GAME = "UI/End Game";
    static constexpr const char* MAIN_BUTTON = "UI/End Game/Main Button";
    static constexpr const char* SECONDARY_BUTTON = "UI/End Game/Secondary Button";
    static constexpr const char* NEW_RECORD = "UI/End Game/New Record";
    static constexpr const char* RANK_ROWS = "UI/End Game/Rank";
    static constexpr const char* RANK_CONTINUE = "UI/Rank/Continue Button";
    static constexpr const char* RESULTS_BUTTON = "UI/Brawl Results/Main Button";
    static constexpr const char* REPLAY = "REPLAY";
    static constexpr const char* CLAIM = "CLAIM";
    // A player's frame; the end screen gives the backend five seconds of them.
    static constexpr double PLAYER_FRAME_SEC = 1.0 / 60.0;
    // Longer than the end screen's own time-out: an answer that comes after it still counts.
    static constexpr double SCREEN_TIMEOUT_SEC = 15.0;

    explicit EndScreenDriver(engine::UiDriver& ui) : _ui(ui) {}

    // Once the run has ended: waits for the end screen's buttons and the answer to its post of the score,
    // and fills the run's end-screen fields.
    bool Read(RunResult& run);
    // The main button: REPLAY plays the World Cup again, CONTINUE goes to the rank, home or brawl results.
    bool PressMain();
    // From the rank screen back to the lobby (or, in Practice, where the rank screen sent the player: home).
    bool LeaveRank();
    // After CONTINUE on a brawl's end screen: reads the results into `run.brawl`, presses CLAIM (waiting for
    // the claim's answer) or CONTINUE, and is back in the lobby.
    bool PlayBrawlResults(RunResult& run);

    // The label of a button: its own text or its "Label" child's, without rich-text tags.
    static std::optional<std::string> LabelOf(std::string_view button);

    // Counts the updates of the cached user (its balances fetched again) while it lives.
    class UserUpdates {
    public:
        UserUpdates() { ZarvoUser::OnUserUpdated.Add(_onUpdated); }
        ~UserUpdates() { ZarvoUser::OnUserUpdated.Remove(_onUpdated); }
        UserUpdates(const UserUpdates&) = delete;
        UserUpdates& operator=(const UserUpdates&) = delete;

        int count = 0;

    private:
        ActionOf<const User*> _onUpdated{[this](const User*) { ++count; }};
    };

private:
    // From now on, the next update of a signed-in player's balances.
    void WaitForBalances(UserUpdates& updates);
    bool WaitAtPlayersPace(const std::function<bool()>& done, std::string_view what);

    engine::UiDriver& _ui;
};

} // namespace bw
