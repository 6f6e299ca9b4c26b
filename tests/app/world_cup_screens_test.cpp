/*
 * Drives the game's real screens by label and button paths, then checks which level the game state
 * and ZarvoGames say was opened. Each test signs up its own player through GameScreensTest, and
 * waits for a button to be reachable before pressing it. Steps that depend on the backend go
 * through WaitForAnswer with a condition such as InPregame.
 */
#include "flow/game_state.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/app/game_screens_fixture.hpp"

#include <string>

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* HOME_PLAY = "UI/Home/Play Button";
constexpr const char* CARD = "UI/Compete/World Cup";

// A missing label yields a text with its path, so a failed comparison shows which one was not
// found.
std::string Text(const std::string& path) {
    return UiDriver::TextAt(path).value_or("<no label at " + path + ">");
}

bool InPregame() {
    return GameState::CurrentState() == GameState::Pregame();
}

// The home play button and the World Cup card of the screen map, played with a finger against the local
// backend, whose seeded week is live.
TEST_F(GameScreensTest, AFingerOnTheHomePlayButtonOpensASoloLevelOnTheBackendOnceItHasPoppedIn) {
    StartGame(SignUp("google", "pia@example.com", "pia"));
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Common);
    ASSERT_TRUE(_ui->WaitReachable(HOME_PLAY) && _ui->Press(HOME_PLAY)) << _ui->error();
    ASSERT_TRUE(_ui->WaitForAnswer(InPregame, "the pregame")) << _ui->error();
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Solo);
    EXPECT_TRUE(ZarvoGames::CurrentLevelId().has_value()) << "opened on the backend";
}

TEST_F(GameScreensTest, TheWorldCupCardShowsTheLiveWeekOfTheModeAndALimitedPlayCostsTwoThousandZips) {
    StartGame(SignUp("google", "wes@example.com", "wes"));
    ASSERT_TRUE(_ui->WaitReachable("UI/Tab Bar/Compete Tab") && _ui->Press("UI/Tab Bar/Compete Tab"))
        << _ui->error();
    ASSERT_TRUE(_ui->WaitText(std::string(CARD) + "/Status/Text", "ONLINE")) << _ui->error();
    EXPECT_EQ(Text(std::string(CARD) + "/Timer/Title"), "Time Left");
    const std::string left = Text(std::string(CARD) + "/Timer/Time");
    // The clock may already have run a little since the week had six days left: the prefix accepts
    // 5D 23:50:00 to 5D 23:59:59, so the label must be read within ten minutes.
    EXPECT_TRUE(left.starts_with("5D 23:5") || left == "6D 00:00:00")
        << left << ": six days left of the week";
    EXPECT_EQ(Text(std::string(CARD) + "/Rewards"), "REWARDS\n<sprite=1> 350");
    EXPECT_EQ(Text(std::string(CARD) + "/Play Button/Label"), "PLAY!");
    EXPECT_FALSE(UiDriver::Find(std::string(CARD) + "/Play Solo Button")->activeSelf()) << "a week is live";

    ASSERT_TRUE(_ui->WaitReachable("UI/Compete/Rarity Arrows/Right Arrow") &&
                _ui->Press("UI/Compete/Rarity Arrows/Right Arrow"))
        << _ui->error();
    // The arrow moved the card from the common mode to the limited one, so the price and the
    // larger reward appear.
    EXPECT_EQ(Text(std::string(CARD) + "/Play Button/Label"), "PLAY <sprite=0>2k");
    EXPECT_EQ(Text(std::string(CARD) + "/Rewards"), "REWARDS\n<sprite=1> 1750");
    // Read before the press, as the balance to which the price is compared at the end.
    const int zips = ZarvoUser::GetUser()->Zips;
    const std::string play = std::string(CARD) + "/Play Button";
    ASSERT_TRUE(_ui->WaitReachable(play) && _ui->Press(play)) << _ui->error();
    ASSERT_TRUE(_ui->WaitForAnswer(InPregame, "the pregame")) << _ui->error();
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Tournament);
    ASSERT_TRUE(ZarvoGames::CurrentLevelId().has_value());
    // The backend's balance arrives later through the callback, so the user is read again only
    // once the flag is set.
    bool refreshed = false;
    ZarvoUser::Instance().RefreshLocalUser([&] { refreshed = true; });
    ASSERT_TRUE(_ui->WaitForAnswer([&] { return refreshed; }, "the refreshed user")) << _ui->error();
    EXPECT_EQ(ZarvoUser::GetUser()->Zips, zips - ZarvoGames::LIMITED_PRICE);
}

} // namespace
} // namespace bw::test
