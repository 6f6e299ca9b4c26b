/*
 * Plays the brawl screens through UiDriver on a started game with a newly signed-up player. Paths
 * name the objects to press or read, and waits stand between a press and whatever needs the
 * backend's answer. OpenCompete brings the lobby to the wanted rarity; from there one test looks
 * at the details and starts a brawl, and the other goes through a finished run to the claimed
 * prize.
 */
#include "flow/game_state.hpp"
#include "flow/zarvo_game_manager.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/app/game_screens_fixture.hpp"

#include <string>

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* ENTRIES = "UI/Compete/Brawls/List/Content";
constexpr const char* DETAILS = "UI/Popups/Brawl Details";

// Places count from 1, so place 2 with Info Button gives UI/Compete/Brawls/List/Content/Entry
// 2/Info Button.
std::string EntryPath(int place, const char* child) {
    return std::string(ENTRIES) + "/Entry " + std::to_string(place) + "/" + child;
}

// The lobby's brawl card as the scene places it, pressed where a finger would press it.
class BrawlScreensTest : public GameScreensTest {
protected:
    void OpenCompete(Rarity mode) {
        // A call with the lobby already open skips the tab press, as the second one in the first
        // test does.
        if (GameState::CurrentState() != GameState::ZarvoCompete()) {
            ASSERT_TRUE(_ui->WaitReachable("UI/Tab Bar/Compete Tab") && _ui->Press("UI/Tab Bar/Compete Tab"))
                << _ui->error();
        }
        ASSERT_TRUE(_ui->WaitForAnswer([] { return ZarvoGames::brawlTypes.has_value(); }, "the brawl types"))
            << _ui->error();
        // Presses right once per turn until the wanted rarity is current; a failed press ends this
        // helper but not the calling test.
        while (ZarvoRarity::Current() != mode) {
            ASSERT_TRUE(_ui->WaitReachable("UI/Compete/Rarity Arrows/Right Arrow") &&
                        _ui->Press("UI/Compete/Rarity Arrows/Right Arrow"))
                << _ui->error();
        }
    }
};

TEST_F(BrawlScreensTest, TheCardsButtonsOpenTheDetailsAndStartABrawlAndCommonHasNone) {
    StartGame(SignUp("google", "brawls@example.com", "brawler"));
    OpenCompete(Rarity::Common);
    // The brawl types have arrived by now, so a missing button means no brawl and not a late
    // answer.
    EXPECT_FALSE(UiDriver::CanReach(EntryPath(1, "Play Button"))) << "Common has no brawls";

    OpenCompete(Rarity::Epic);
    ASSERT_TRUE(_ui->WaitReachable(EntryPath(2, "Info Button")) && _ui->Press(EntryPath(2, "Info Button")))
        << _ui->error();
    ASSERT_TRUE(_ui->WaitActive(DETAILS)) << _ui->error();
    EXPECT_TRUE(_ui->WaitText(std::string(DETAILS) + "/Body/Players/Value", "6")) << _ui->error();
    EXPECT_EQ(UiDriver::TextAt(std::string(DETAILS) + "/Body/Prize 1/Value"), "<sprite name=\"Gem\"> 150");
    const std::string close = std::string(DETAILS) + "/Body/Close Button";
    ASSERT_TRUE(_ui->WaitReachable(close) && _ui->Press(close)) << _ui->error();
    // The popup closes within the press, so no wait is needed.
    EXPECT_FALSE(UiDriver::Find(DETAILS)->activeSelf());

    // Read before the press, as the entry fee of 50 shows only as a difference.
    const int gems = ZarvoUser::GetUser()->Gems;
    ASSERT_TRUE(_ui->WaitReachable(EntryPath(2, "Play Button")) && _ui->Press(EntryPath(2, "Play Button")))
        << _ui->error();
    ASSERT_TRUE(
        _ui->WaitForAnswer([] { return GameState::CurrentState() == GameState::Pregame(); }, "the countdown"))
        << _ui->error();
    // Must stop here when there is no level, as the next line reads through it.
    ASSERT_TRUE(ZarvoGames::CurrentBrawlLevel());
    EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->User->Gems, gems - 50);
}

// The whole road: the entry's button, the run, the end screen's CONTINUE and the results, where the computer
// rivals have filled the brawl behind a winning score.
TEST_F(BrawlScreensTest, ABrawlRunLeadsToItsResultsWhereTheWinnersClaimPaysAndReturnsToTheLobby) {
    StartGame(SignUp("google", "winner@example.com", "winner"));
    OpenCompete(Rarity::Limited);
    ASSERT_TRUE(_ui->WaitReachable(EntryPath(1, "Play Button")) && _ui->Press(EntryPath(1, "Play Button")))
        << _ui->error();
    ASSERT_TRUE(
        _ui->WaitForAnswer([] { return GameState::CurrentState() == GameState::Gameplay(); }, "the run"))
        << _ui->error();
    // Ends the run at once with a score of 5000 in place of playing it out.
    ZarvoGameManager::EndLevel(5000);
    // At a player's pace: the screen gives the backend's answer five seconds of the frames' clock.
    ASSERT_TRUE(_ui->WaitForAnswer([] { return UiDriver::CanReach("UI/End Game/Main Button"); },
                                   "the end screen's button", UiDriver::ANSWER_TIMEOUT_SEC, 1.0 / 60.0) &&
                _ui->WaitText("UI/End Game/Main Button/Label", "CONTINUE") &&
                _ui->WaitReachable("UI/End Game/Main Button") && _ui->Press("UI/End Game/Main Button"))
        << _ui->error();
    ASSERT_TRUE(_ui->WaitForAnswer([] { return GameState::CurrentState() == GameState::ZarvoBrawlResults(); },
                                   "the results"))
        << _ui->error();
    EXPECT_EQ(UiDriver::TextAt("UI/Brawl Results/Rows/Row 1/Name"), "winner");
    EXPECT_TRUE(UiDriver::Find("UI/Brawl Results/Rows/Row 1/Crown")->activeSelf());
    ASSERT_TRUE(_ui->WaitText("UI/Brawl Results/Main Button/Label", "CLAIM")) << _ui->error();
    // Taken before the claim, so that the prize can be checked as a gain of 1500 whatever the
    // player held.
    const int zips = ZarvoUser::GetUser()->Zips;

    ASSERT_TRUE(_ui->WaitReachable("UI/Brawl Results/Main Button") &&
                _ui->Press("UI/Brawl Results/Main Button"))
        << _ui->error();
    // The return to the lobby is checked at once, while the prize arrives with an answer and is
    // waited for.
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoCompete());
    EXPECT_TRUE(_ui->WaitForAnswer([zips] { return ZarvoUser::GetUser()->Zips == zips + 1500; }, "the prize"))
        << _ui->error();
}

} // namespace
} // namespace bw::test
