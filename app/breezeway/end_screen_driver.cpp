/*
 * Takes a finished run through the screens that follow a level and fills its RunResult with what
 * they show and what the services hold. Read waits for the end screen and gathers the score's
 * fate, PressMain presses its main button, and LeaveRank and PlayBrawlResults each wait for the
 * state of their own screen before they act. A missing screen or button gives false, while a score
 * post or balance that gets no answer only logs a warning.
 */
#include "app/breezeway/end_screen_driver.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "ui/competition/end_game_score_controller.hpp"
#include "ui/competition/rank_entry.hpp"

#include <charconv>

namespace bw {

namespace {

bool InState(GameStateSO* (*state)()) {
    return GameState::CurrentState() == state();
}

bool IsShown(std::string_view path) {
    const engine::GameObject* element = engine::UiDriver::Find(path);
    return element != nullptr && element->activeInHierarchy();
}

// A text that is a whole number and nothing else.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    // from_chars must use up the whole text: "250" gives 250, while "2.5", "+3", " 7" and an empty
    // text give none, as does a number too large for 64 bits.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// The first whole number in a label ("#12" → 12).
std::optional<int> NumberIn(const std::string& text) {
    // Starts at the first digit, so a sign before it is lost and later numbers are ignored: "#12
    // of 90" gives 12. A number too large for an int gives none.
    const std::size_t digits = text.find_first_of("0123456789");
    int value = 0;
    if (digits == std::string::npos ||
        std::from_chars(text.data() + digits, text.data() + text.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// The position the player's row of the end screen shows.
std::optional<int> PlayerPosition() {
    const engine::GameObject* rows = engine::UiDriver::Find(EndScreenDriver::RANK_ROWS);
    if (rows == nullptr) {
        return std::nullopt;
    }
    // Rows that are not active are passed over, as they may hold old content. The first row of the
    // player decides, even if its label has no number.
    for (const RankEntry* row : rows->GetComponentsInChildren<RankEntry>()) {
        const engine::Text* rank = row->rankText.get();
        if (row->gameObject().activeInHierarchy() && row->IsPlayer() && rank != nullptr) {
            return NumberIn(rank->PlainText());
        }
    }
    return std::nullopt;
}

std::string UnitName(UnitEnum unit) {
    return std::string(WireString(unit));
}

// The brawl as the backend's last answer has it: the type, whether all seats have played and, then, the
// player's place and prize.
BrawlOutcome BrawlOf(const BrawlLevel& level) {
    BrawlOutcome outcome;
    // The type on the level itself comes first, the one inside the brawl is the fallback. Both may
    // be missing, and then the outcome keeps its defaults.
    const BrawlType* type = level.BrawlType.Get();
    if (type == nullptr && level.Brawl && level.Brawl->Type) {
        type = level.Brawl->Type.Get();
    }
    if (type != nullptr) {
        outcome.typeId = type->Id ? std::string(*type->Id) : std::string();
        outcome.bet = type->BetAmount;
        outcome.betUnit = UnitName(type->BetUnit);
    }
    if (!level.Brawl || !level.Brawl->Levels) {
        return outcome;
    }
    const auto& levels = *level.Brawl->Levels;
    // With 4 levels for 5 players the brawl is not filled, and the loop below is skipped, so
    // neither a position nor a reward is reported.
    outcome.filled = type != nullptr && static_cast<int>(levels.size()) >= type->Players;
    const std::optional<std::string> me = ZarvoUser::Username();
    for (std::size_t at = 0; at < levels.size() && outcome.filled; ++at) {
        const User* user = levels[at].User.Get();
        if (user != nullptr && me && user->Username && std::string(*user->Username) == *me) {
            // The place is the index in the list plus one, so it rests on the list being in
            // ranking order.
            outcome.position = static_cast<int>(at) + 1;
            break;
        }
    }
    // A position is set only when the brawl is filled, and that needs a type, so the type is not
    // null here.
    if (outcome.position && type->Rewards) {
        for (const BrawlReward& reward : *type->Rewards) {
            const std::optional<std::int64_t> amount =
                reward.Amount ? WholeNumber(std::string(*reward.Amount)) : std::nullopt;
            // Amounts come as text, and one that is not a whole number above zero gives no prize.
            // If several rewards match the position, the last one stays.
            if (reward.Position == *outcome.position && amount && *amount > 0) {
                outcome.reward = Prize{*amount, UnitName(reward.Unit)};
            }
        }
    }
    return outcome;
}

} // namespace

std::optional<std::string> EndScreenDriver::LabelOf(std::string_view button) {
    const engine::GameObject* object = engine::UiDriver::Find(button);
    // The argument `true` lets the search find a label that is inactive.
    const engine::Text* text =
        object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? std::optional<std::string>(text->PlainText()) : std::nullopt;
}

void EndScreenDriver::WaitForBalances(UserUpdates& updates) {
    // Set to zero first, so that only an update arriving during this wait counts as the new
    // balances. A signed-out player has none to wait for.
    updates.count = 0;
    if (ZarvoAuth::IsLogged() && !_ui.WaitForAnswer([&updates] { return updates.count > 0; }, "the balances",
                                                    SCREEN_TIMEOUT_SEC, PLAYER_FRAME_SEC)) {
        engine::Log::Warning("The balances did not come back: the account shows the earlier ones");
    }
}

bool EndScreenDriver::WaitAtPlayersPace(const std::function<bool()>& done, std::string_view what) {
    return _ui.WaitForAnswer(done, what, SCREEN_TIMEOUT_SEC, PLAYER_FRAME_SEC);
}

bool EndScreenDriver::Read(RunResult& run) {
    if (!WaitAtPlayersPace([] { return InState(&GameState::ZarvoEndGame); }, "the end screen")) {
        return false;
    }
    // Looked up only now that the end-game state is reached; the component on this object is the
    // one whose post is followed.
    const engine::GameObject* screen = engine::UiDriver::Find(END_GAME);
    const EndGameScoreController* poster =
        screen != nullptr ? screen->GetComponent<EndGameScoreController>() : nullptr;
    if (poster == nullptr) {
        engine::Log::Error(std::string("The end screen ") + END_GAME + " posts no score");
        return false;
    }
    UserUpdates updates;
    // The screen shows its buttons after five seconds without an answer; one that never comes is no post.
    if (!_ui.WaitForAnswer([poster] { return poster->PostAnswer().has_value(); }, "the post of the score",
                           SCREEN_TIMEOUT_SEC, PLAYER_FRAME_SEC)) {
        engine::Log::Warning("The end screen's post of the score had no answer: not posted");
    }
    // No answer is recorded as not posted.
    run.posted = poster->PostAnswer().value_or(false);
    // The answer has the screen fetch the player's balances again.
    WaitForBalances(updates);
    if (!_ui.WaitReachable(MAIN_BUTTON)) {
        return false;
    }
    // Read after the main button is in reach, when the screen has its answer to show.
    run.levelId = ZarvoGames::CurrentLevelId();
    run.newRecord = IsShown(NEW_RECORD);
    if (run.levelType == "tournament") {
        run.position = PlayerPosition();
    }
    // The second button (the rankings beside a replay) pops in a moment after the first.
    if (IsShown(SECONDARY_BUTTON) && !_ui.WaitReachable(SECONDARY_BUTTON)) {
        return false;
    }
    // Emptied first, so reading into the same run again does not list the buttons twice.
    run.endButtons.clear();
    for (const char* button : {MAIN_BUTTON, SECONDARY_BUTTON}) {
        if (IsShown(button)) {
            // A shown button without a label still adds an empty text, so the list tells how many
            // buttons there were.
            run.endButtons.push_back(LabelOf(button).value_or(""));
        }
    }
    return true;
}

bool EndScreenDriver::PressMain() {
    return _ui.WaitReachable(MAIN_BUTTON) && _ui.Press(MAIN_BUTTON);
}

bool EndScreenDriver::LeaveRank() {
    // Practice has no ranking: its rank screen sends the player home by itself.
    if (ZarvoRarity::Current() == Rarity::Practice) {
        return WaitAtPlayersPace([] { return InState(&GameState::ZarvoPlay); }, "the rank screen to go home");
    }
    // Unlike practice, this way needs the continue button, and it ends on the compete state
    // instead of home.
    return WaitAtPlayersPace([] { return InState(&GameState::ZarvoRank); }, "the rank screen") &&
           _ui.WaitReachable(RANK_CONTINUE) && _ui.Press(RANK_CONTINUE) &&
           _ui.WaitUntil([] { return InState(&GameState::ZarvoCompete); }, "the compete state");
}

bool EndScreenDriver::PlayBrawlResults(RunResult& run) {
    if (!WaitAtPlayersPace([] { return InState(&GameState::ZarvoBrawlResults); }, "the brawl results") ||
        !_ui.WaitReachable(RESULTS_BUTTON)) {
        return false;
    }
    const std::optional<BrawlLevel>& level = ZarvoGames::CurrentBrawlLevel();
    // Taken before the press, while the results are still on screen. Without a current brawl level
    // an empty outcome is stored, so run.brawl has a value from here on.
    run.brawl = level ? BrawlOf(*level) : BrawlOutcome{};
    // Also read before the press, which leaves this screen. A button without a label is no claim.
    const bool claim = LabelOf(RESULTS_BUTTON) == CLAIM;
    UserUpdates updates;
    bool claimed = false;
    bool refused = false;
    const Action onClaimed([&claimed] { claimed = true; });
    const engine::Log::SubscriptionId failures =
        engine::Log::Subscribe([&refused](const engine::LogEntry& entry) {
            // A refused claim is known only by this log line, so the text must match the one that
            // is logged; otherwise a refusal would leave the wait below running until it gives up.
            refused =
                refused || (entry.level == engine::LogLevel::Error && entry.text == "Brawl claim failed");
        });
    // Added before the press, so that an answer coming while the press is handled is not missed.
    ZarvoGames::OnBrawlRewardClaimed.Add(onClaimed);
    // The claim's answer is waited for only if the button offered one. A refusal ends the wait too
    // and still counts as done, with `claimed` left false.
    const bool done = _ui.Press(RESULTS_BUTTON) &&
                      _ui.WaitUntil([] { return InState(&GameState::ZarvoCompete); }, "the compete state") &&
                      (!claim || _ui.WaitForAnswer([&] { return claimed || refused; }, "the brawl claim"));
    // Both callbacks hold references to locals of this method, so they must be gone before it
    // returns; that is why the result is kept in `done` rather than returned early.
    ZarvoGames::OnBrawlRewardClaimed.Remove(onClaimed);
    engine::Log::Unsubscribe(failures);
    run.brawl->claimed = claimed;
    // A claim has the balances fetched again.
    if (claimed) {
        WaitForBalances(updates);
    }
    return done;
}

} // namespace bw
