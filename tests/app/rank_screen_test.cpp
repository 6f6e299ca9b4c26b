/*
 * Plays one visit to the rank screen, from hidden to left, and checks that its long list reuses a
 * few pooled rows instead of keeping one for each score. The steps build on each other: the scores
 * must have arrived before the rows are counted, and the count at the top is the measure for the
 * drags that follow.
 */
#include "app/breezeway/screen_opener.hpp"
#include "flow/game_state.hpp"
#include "services/pooling_system.hpp"
#include "tests/app/game_screens_fixture.hpp"
#include "ui/competition/rank_entry.hpp"
#include "ui/competition/rank_view_controller.hpp"

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* RANK_LIST = "UI/Rank/List";

// The real rank screen, signed in, over the local backend's seeded World Cup: dragged with a finger to the
// list's end, then left through its button.
TEST_F(GameScreensTest, TheRankScreenListsTheWorldCupDragsToItsEndAndContinuesToTheLobby) {
    StartGame(SignUp("google", "ranks@example.com", "ranky"));
    const auto& view = *UiDriver::Find("UI/Rank")->GetComponent<RankViewController>();
    // Sixty frames give a hidden screen time to send a request, so the empty list after them means
    // something.
    _app->world().Step(60);
    EXPECT_TRUE(view.currentScores().empty()) << "a hidden rank screen asks for nothing";
    ASSERT_TRUE(ScreenOpener::Open("ZarvoRank"));
    ASSERT_TRUE(
        _ui->WaitForAnswer([&] { return view.currentScores().size() == 36; }, "the 36 computer players"))
        << _ui->error();
    EXPECT_EQ(UiDriver::TextAt("UI/Rank/Player Row/Name"), "ranky");
    EXPECT_EQ(UiDriver::TextAt("UI/Rank/Player Row/Rank"), "0") << "the player has no World Cup score yet";
    EXPECT_EQ(UiDriver::TextAt("UI/Rank/Podium/First/Name"),
              std::string(view.currentScores().front()->User->Username.value_or("")));
    ASSERT_TRUE(
        _ui->WaitUntil([&] { return view.scrollRect->verticalNormalizedPosition() == 1.0f; }, "at the top"))
        << _ui->error();

    const TemplatePool& rows = PoolingSystem::GetOrCreatePool(*view.entryTemplate);
    // Taken at rest at the top, as the number of rows that fill the window.
    const std::size_t atTop = rows.activeCount();
    // The limit of 20 drags ends the loop if the list stops moving, and the check of the end index
    // after it then fails.
    for (int drag = 0; drag < 20 && view.endIndex() < 36; ++drag) {
        ASSERT_TRUE(_ui->Scroll(RANK_LIST, {0.0f, 300.0f})) << _ui->error();
        EXPECT_LE(rows.activeCount(), atTop + 2) << "the window's rows only";
    }
    EXPECT_EQ(view.endIndex(), 36);
    // The entries are indexed by score, so a row that scrolled away leaves a null in its slot,
    // while index 35 holds rank 36.
    EXPECT_EQ(view.spawnedEntries()[0], nullptr) << "the top row went back to the pool";
    EXPECT_EQ(view.spawnedEntries()[35]->GetComponent<RankEntry>()->rankText->text, "36");

    // The press is tried only once the button can be reached; either failure prints the driver's
    // error.
    ASSERT_TRUE(_ui->WaitReachable("UI/Rank/Continue Button") && _ui->Press("UI/Rank/Continue Button"))
        << _ui->error();
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoCompete());
}

} // namespace
} // namespace bw::test
