#include "flow/game_state.hpp"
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

std::string EntryPath(int place, const char* child) {
    return std::string(ENTRIES) + "/Entry " + std::to_string(place) + "/" + child;
}

// The lobby's brawl card as the scene places it, pressed where a finger would press it.
class BrawlScreensTest : public GameScreensTest {
protected:
    void OpenCompete(Rarity mode) {
        if (GameState::CurrentState() != GameState::ZarvoCompete()) {
            ASSERT_TRUE(_ui->WaitReachable("UI/Tab Bar/Compete Tab") && _ui->Press("UI/Tab Bar/Compete Tab"))
                << _ui->error();
        }
        ASSERT_TRUE(_ui->WaitUntil([] { return ZarvoGames::brawlTypes.has_value(); }, "the brawl types"))
            << _ui->error();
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
    EXPECT_FALSE(UiDriver::CanReach(EntryPath(1, "Play Button"))) << "Common has no brawls";

    OpenCompete(Rarity::Epic);
    ASSERT_TRUE(_ui->WaitReachable(EntryPath(2, "Info Button")) && _ui->Press(EntryPath(2, "Info Button")))
        << _ui->error();
    ASSERT_TRUE(_ui->WaitActive(DETAILS)) << _ui->error();
    EXPECT_TRUE(_ui->WaitText(std::string(DETAILS) + "/Body/Players/Value", "6")) << _ui->error();
    EXPECT_EQ(UiDriver::TextAt(std::string(DETAILS) + "/Body/Prize 1/Value"), "<sprite name=\"Gem\"> 150");
    const std::string close = std::string(DETAILS) + "/Body/Close Button";
    ASSERT_TRUE(_ui->WaitReachable(close) && _ui->Press(close)) << _ui->error();
    EXPECT_FALSE(UiDriver::Find(DETAILS)->activeSelf());

    const int gems = ZarvoUser::GetUser()->Gems;
    ASSERT_TRUE(_ui->WaitReachable(EntryPath(2, "Play Button")) && _ui->Press(EntryPath(2, "Play Button")))
        << _ui->error();
    ASSERT_TRUE(
        _ui->WaitUntil([] { return GameState::CurrentState() == GameState::Pregame(); }, "the countdown"))
        << _ui->error();
    ASSERT_TRUE(ZarvoGames::CurrentBrawlLevel());
    EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->User->Gems, gems - 50);
}

} // namespace
} // namespace bw::test
