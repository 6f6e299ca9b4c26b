/*
 * Feeds ranked scores to the rank view and checks the podium, the pinned player row and the long
 * list under them. An answer handed to HandleScoreData, or fetched from the local backend, gives
 * the entries on and near the screen real rows from a pool and leaves placeholders for the rest.
 * Scrolling moves that window through the list. The last rank, kept in EncryptedPrefs as a
 * zero-based place, decides whether the pinned row shows a climb. A new answer also scrolls the
 * list to the top, so tests let that scroll finish before they move the list.
 */
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/competition/score_encryption.hpp"
#include "tests/ui/competition/rank_view_fixture.hpp"

#include <algorithm>

namespace bw::test {
namespace {

using RankViewTest = RankViewFixture;

TEST_F(RankViewTest, TheWindowHoldsTheVisibleRowsPlusOneAboveAndTwoBelowAtBothEndsOfTheList) {
    RankViewController& view = MakeView(5.0f);
    view.HandleScoreData(Levels(100));

    // The content is one row higher than the list, 101 heights for 100 entries. With a view five
    // rows high that leaves 96 rows of travel, on which the scroll positions below rest.
    EXPECT_FLOAT_EQ(view.content->rect().height, ITEM_HEIGHT * 101.0f);
    // The range is half open: five visible rows and two below them are places 0 to 6, which leaves
    // 93 of the 100 as placeholders.
    EXPECT_EQ(RealRows(view), Range(0, 7)) << "at the top nothing is above the first row";
    EXPECT_EQ(Placeholders(view), 93);
    for (int i = 0; i < 7; ++i) {
        const auto* rect = view.spawnedEntries()[i]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -ITEM_HEIGHT * static_cast<float>(i)) << i;
        EXPECT_EQ(view.spawnedEntries()[i]->GetComponent<RankEntry>()->usernameText->text,
                  "rival_" + std::to_string(i))
            << "best first";
    }
    // Placeholders are indexed by place in the list, as the real rows are, so index 99 is the last
    // entry and lies 99 heights down.
    EXPECT_FLOAT_EQ(
        view.spawnedFakeEntries()[99]->GetComponent<engine::RectTransform>()->anchoredPosition().y,
        -ITEM_HEIGHT * 99.0f);

    FinishScrollToTop();
    // At the bottom the view begins 96 rows down, so places 96 to 99 show, followed by the spare
    // height. Place 95 is the one above, and the two below are cut off by the end of the list.
    ScrollTo(view, 0.0f);
    EXPECT_EQ(RealRows(view), Range(95, 100)) << "the last four rows and the one above them";
    EXPECT_EQ(Placeholders(view), 95);
    // Siblings in list order: real rows where their placeholders were, the pool's spares behind.
    const auto& children = view.content->transform().children();
    // Row names count from one while children count from zero. The 95 placeholders come first, so
    // the first real row is child 95.
    EXPECT_EQ(children[95]->gameObject().name, "Row 96");
    EXPECT_EQ(children[99]->gameObject().name, "Row 100");

    // A new answer brings the list back to the top.
    view.HandleScoreData(Levels(100));
    FinishScrollToTop();
    EXPECT_FLOAT_EQ(view.scrollRect->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(RealRows(view), Range(0, 7));
    EXPECT_EQ(Placeholders(view), 93);
}

TEST_F(RankViewTest, DraggingTenThousandEntriesFromTopToBottomKeepsTheLiveRowsToTheWindow) {
    RankViewController& view = MakeView(5.0f);
    view.HandleScoreData(Levels(10'000));
    FinishScrollToTop();
    const TemplatePool& rows = PoolingSystem::GetOrCreatePool(*view.entryTemplate);

    // Both bounds start at the far end of their range, so the first frame replaces them.
    std::size_t fewest = 10'000;
    std::size_t most = 0;
    engine::PointerEventData drag;
    drag.delta = {0.0f, 350.0f}; // a little over three rows a frame, upwards: the list moves on
    int frames = 0;
    // The frame cap ends a drag that gets stuck. The 9,996 rows of travel at over three rows a
    // frame take fewer than 3,400 frames, well below 5000.
    while (view.scrollRect->verticalNormalizedPosition() > 0.0f && frames++ < 5000) {
        view.scrollRect->OnDrag(drag);
        _flow->test.Step();
        const std::size_t live = rows.activeCount();
        fewest = std::min(fewest, live);
        most = std::max(most, live);
        // Checked in every frame, since a window that moved without filling its first place would
        // leave a gap that the final state no longer shows.
        ASSERT_NE(view.spawnedEntries()[view.startIndex()], nullptr) << frames;
    }
    EXPECT_EQ(view.endIndex(), 10'000) << "the drag reached the bottom";
    EXPECT_GE(fewest, 5u);
    // Between two row positions a view of five heights touches six rows, and one above and two
    // below make nine. The low bound of five is reached at the very bottom, where only places
    // 9,995 to 9,999 are left.
    EXPECT_LE(most, 9u) << "five rows show, at most two of them in part, with one above and two below";
    EXPECT_LE(rows.activeCount() + rows.inactiveCount(), 9u) << "rows are reused, not made";
    EXPECT_EQ(RealRows(view), Range(9'995, 10'000));
}

TEST_F(RankViewTest, APlayerBelowTheWindowIsPinnedAndHasARealRowOnlyWhileItsPlaceIsShown) {
    SignedInAs("me");
    RankViewController& view = MakeView(5.0f);
    // The second argument is the player's zero-based place, and the rank shown is one higher:
    // place 40 reads "41".
    view.HandleScoreData(Levels(100, 40));
    EXPECT_EQ(view.playerIndex(), 40);
    EXPECT_EQ(view.playerEntry->rankText->text, "41");
    EXPECT_EQ(view.playerEntry->usernameText->text, "me");
    EXPECT_TRUE(view.playerEntry->IsPlayer());
    EXPECT_EQ(RealRows(view), Range(0, 7));
    EXPECT_EQ(view.spawnedEntries()[40], nullptr);

    FinishScrollToTop();
    // The normalized position is 1 at the top and 0 at the bottom. Place 40 reaches the top edge
    // after 40 of the 96 rows of travel, so the value is 1 − 40/96, about 0.583.
    ScrollTo(view, 1.0f - (40.0f * ITEM_HEIGHT) / (101.0f * ITEM_HEIGHT - 5.0f * ITEM_HEIGHT));
    ASSERT_NE(view.spawnedEntries()[40], nullptr);
    const RankEntry& row = *view.spawnedEntries()[40]->GetComponent<RankEntry>();
    EXPECT_TRUE(row.IsPlayer());
    EXPECT_EQ(row.usernameText->text, "me");
    // Rows are reused, so the player's mark has to be set anew for each entry; the neighbour must
    // not carry it.
    EXPECT_FALSE(view.spawnedEntries()[41]->GetComponent<RankEntry>()->IsPlayer());

    ScrollTo(view, 1.0f);
    EXPECT_EQ(view.spawnedEntries()[40], nullptr);
    EXPECT_EQ(view.playerEntry->rankText->text, "41") << "the pinned row stays";
}

TEST_F(RankViewTest, AListWithoutThePlayerPinsRankZeroWithTheUsersNameAndStoresMinusOne) {
    struct Case {
        std::optional<int> stored;
        bool alert;
        std::string alertText;
    };
    // Without a stored rank there is nothing to compare with. With 5 stored, the absent player
    // counts as place −1, and 5 − (−1) gives "+6".
    for (const Case& row : {Case{std::nullopt, false, ""}, Case{5, true, "+6"}}) {
        // Each case ends with a rank stored by the view, which would otherwise reach the next
        // case.
        EncryptedPrefs::DeleteKey(RankEntry::LAST_RANK_KEY);
        if (row.stored) {
            EncryptedPrefs::SetInt(RankEntry::LAST_RANK_KEY, *row.stored);
        }
        SignedInAs("me");
        RankViewController& view = MakeView();
        view.HandleScoreData(Levels(20));
        const RankEntry& pinned = *view.playerEntry;
        EXPECT_EQ(view.playerIndex(), -1);
        EXPECT_EQ(pinned.rankText->text, "0");
        EXPECT_EQ(pinned.usernameText->text, "me");
        EXPECT_EQ(pinned.newRankAlert->activeSelf(), row.alert);
        if (row.alert) {
            EXPECT_EQ(pinned.newRankAlertText->text, row.alertText);
        }
        // The fallback of 99 tells a stored −1 from a key that was not written.
        EXPECT_EQ(EncryptedPrefs::GetInt(RankEntry::LAST_RANK_KEY, 99), -1);

        // The player's next place is no climb from −1.
        view.HandleScoreData(Levels(20, 2));
        EXPECT_EQ(pinned.rankText->text, "3");
        EXPECT_FALSE(pinned.newRankAlert->activeSelf());
        EXPECT_EQ(EncryptedPrefs::GetInt(RankEntry::LAST_RANK_KEY, 99), 2);
        // The view is gone before the next case makes its own; the extra frame lets the
        // destruction take effect.
        view.gameObject().SetActive(false);
        engine::Destroy(view.gameObject());
        _flow->test.Step();
    }
}

TEST_F(RankViewTest, AClimbIntoTheWindowIsCelebratedOnThePinnedRow) {
    SignedInAs("me");
    EncryptedPrefs::SetInt(RankEntry::LAST_RANK_KEY, 7);
    RankViewController& view = MakeView();
    // The climb is the stored place minus the new one, 7 − 4 = 3, both counted from zero.
    view.HandleScoreData(Levels(30, 4));
    ASSERT_NE(view.spawnedEntries()[4], nullptr) << "the player's row is in the window";
    EXPECT_TRUE(view.playerEntry->newRankAlert->activeSelf());
    EXPECT_EQ(view.playerEntry->newRankAlertText->text, "+3");
    EXPECT_EQ(EncryptedPrefs::GetInt(RankEntry::LAST_RANK_KEY), 4);

    // A fall shows nothing and is stored.
    view.HandleScoreData(Levels(30, 9));
    EXPECT_FALSE(view.playerEntry->newRankAlert->activeSelf());
    EXPECT_EQ(EncryptedPrefs::GetInt(RankEntry::LAST_RANK_KEY), 9);
}

TEST_F(RankViewTest, TheEmptyPodiumPlacesShowThePlaceholderInThePlayersColour) {
    SignedInAs("me");
    RankViewController& view = MakeView();
    view.HandleScoreData(Levels(2));
    EXPECT_EQ(view.topPanel1->usernameText->text, "rival_0");
    EXPECT_EQ(Plain(view.topPanel1->scoreText), "000020");
    EXPECT_EQ(view.topPanel2->usernameText->text, "rival_1");
    EXPECT_EQ(view.topPanel3->usernameText->text, "Unknown");
    EXPECT_EQ(Plain(view.topPanel3->scoreText), "000000");
    EXPECT_TRUE(view.topPanel3->IsPlayer());
    EXPECT_FALSE(view.topPanel2->IsPlayer());
    EXPECT_EQ(RealRows(view), Range(0, 2));

    // An empty answer is still an answer: it clears the rows and the podium. A failed request,
    // tested with the backend below, leaves both as they were.
    view.HandleScoreData(RecordList<TournamentLevel>{});
    EXPECT_TRUE(_logs.Contains("No scores returned from backend."));
    EXPECT_EQ(view.topPanel1->usernameText->text, "Unknown");
    EXPECT_TRUE(RealRows(view).empty());
    EXPECT_EQ(Placeholders(view), 0);
    EXPECT_EQ(view.playerEntry->rankText->text, "0");
}

TEST_F(RankViewTest, PracticeInTheRankStateReturnsToPlayATenthOfASecondLater) {
    GameState::SetState(GameState::ZarvoRank());
    ASSERT_EQ(GameState::CurrentState(), GameState::ZarvoRank());
    MakeView();
    EXPECT_TRUE(_logs.Contains("Practice mode is not possible in rank view. Returning to play view."));
    // The state is still unchanged after 0.05 seconds; the second step brings the total to 0.15,
    // past the delay of a tenth.
    _flow->test.StepRealSeconds(0.05);
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoRank());
    _flow->test.StepRealSeconds(0.1);
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoPlay());
}

// The seeded World Cup of the local backend, with the player's own score among the computer players'.
class RankViewBackendTest : public RankViewFixture {
protected:
    void SetUp() override {
        RankViewFixture::SetUp();
        // A copy of the shared context, put back in TearDown. PostWorldCupScore installs functions
        // there that capture this fixture and must not outlive it.
        _context = ApiContext::Current();
    }
    void TearDown() override {
        ApiContext::Current() = _context;
        RankViewFixture::TearDown();
    }

    // Posts a Common World Cup level of the signed-in player with `score`, as the end screen does.
    void PostWorldCupScore(int score) {
        ApiContext& context = ApiContext::Current();
        context.currentRarity = [] { return ZarvoRarity::Current(); };
        context.isGameWeekLive = [] { return true; };
        // Reads the member at the time of the call, so the id found further down is seen although
        // the function is installed first.
        context.tournamentId = [this] { return _tournamentId; };
        ScoreEncryption::Install();
        const auto weeks =
            Call<std::vector<GameWeek>>([](auto done) { return APIGames::GetGameWeeks(done); });
        ASSERT_TRUE(weeks && !weeks->empty());
        for (const Tournament& tournament :
             weeks->front().Tournaments.value_or(std::pmr::vector<Tournament>{})) {
            if (tournament.Rarity == Rarity::Common) {
                _tournamentId = std::string(tournament.Id.value_or(""));
            }
        }
        // Two steps: posting creates the level and yields its id, and the patch then sets the
        // score on that id. The tournament must be known before the post.
        const auto level =
            Call<TournamentLevel>([](auto done) { return APIGames::PostTournamentLevel(done); });
        ASSERT_TRUE(level && level->Id);
        const std::string id(*level->Id);
        EXPECT_TRUE(Call<TournamentLevel>(
            [&](auto done) { return APIGames::PatchLevel<TournamentLevel>(id, score, done); }));
    }
    // The answer of one request, run to its end.
    template <class T, class Request>
    std::optional<T> Call(Request request) {
        // Kept apart from the answer, because a request may also finish with an empty optional.
        // The callback writes to these locals, so the helper steps frames until it has run.
        bool answered = false;
        std::optional<T> answer;
        _flow->gameState.StartCoroutine(request([&](std::optional<T> value) {
            answer = std::move(value);
            answered = true;
        }));
        EXPECT_TRUE(StepUntil([&] { return answered; })) << Errors();
        return answer;
    }

    ApiContext _context;
    std::optional<std::string> _tournamentId;
};

TEST_F(RankViewBackendTest, TheWorldCupListsThePlayerAtItsPlaceAndAFailedAnswerKeepsTheRows) {
    SignUpSocially("rae@example.com", "rae");
    ZarvoRarity::SetCurrent(Rarity::Common);
    // Posted before the view is made, so that the view's first request already finds the player's
    // score.
    PostWorldCupScore(1);
    RankViewController& view = MakeView(5.0f);
    ASSERT_TRUE(StepUntil([&] { return !view.currentScores().empty(); })) << Errors();
    ASSERT_EQ(view.currentScores().size(), 37u) << "the 36 computer players and the player";
    EXPECT_EQ(view.playerIndex(), 36) << "a score of 1 is the lowest";
    EXPECT_EQ(view.playerEntry->rankText->text, "37");
    EXPECT_EQ(view.playerEntry->usernameText->text, "rae");
    EXPECT_TRUE(std::ranges::is_sorted(view.currentScores(), std::greater<>{},
                                       [](const TournamentLevel* level) { return level->Score; }));
    EXPECT_EQ(RealRows(view), Range(0, 7));
    const std::string leader = view.topPanel1->usernameText->text;
    EXPECT_EQ(leader, view.currentScores().front()->User->Username.value_or(""));

    // With the backend gone, the change of mode makes the view ask again and fail. The log line
    // marks the end of that request; the Common rows must still be there.
    _backend.reset();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    ASSERT_TRUE(StepUntil([&] { return _logs.Contains("Failed to get levels."); })) << Errors();
    EXPECT_EQ(view.currentScores().size(), 37u);
    EXPECT_EQ(RealRows(view), Range(0, 7));
    EXPECT_EQ(view.topPanel1->usernameText->text, leader);
    EXPECT_EQ(view.playerEntry->rankText->text, "37");
}

} // namespace
} // namespace bw::test
