#include "platform/engine/input/device.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "tests/ui/competition/brawl_fixture.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bw::test {
namespace {

std::string Zips(const char* amount) {
    return std::string("<sprite name=\"Zip\"> ") + amount;
}
std::string Gems(const char* amount) {
    return std::string("<sprite name=\"Gem\"> ") + amount;
}

class BrawlLobbyTest : public BrawlFixture {
protected:
    static std::vector<std::string> Bets(const BrawlRarityListener& lobby) {
        std::vector<std::string> bets;
        for (std::size_t i = 0; i < lobby.brawlEntries().size(); ++i) {
            bets.push_back(Entry(lobby, i).betText->text);
        }
        return bets;
    }
    static bool Clickable(const BrawlEntry& entry) { return entry.button->interactable; }
    // The parameters of the level-start events sent so far (the parameterless run event has none).
    static std::vector<std::map<std::string, std::string>> LevelStarts() {
        std::vector<std::map<std::string, std::string>> starts;
        for (const auto& event : platform_sdk::ProductAnalytics::Events()) {
            if (event.name == "startedLevel" && !event.parameters.empty()) {
                starts.push_back(event.parameters);
            }
        }
        return starts;
    }
};

TEST_F(BrawlLobbyTest, OnlyLimitedAndEpicShowTheirBrawlTypesInTheCataloguesOrder) {
    BrawlRarityListener& lobby = MakeLobby();
    struct Case {
        Rarity mode;
        float alpha;
        float height;
        std::vector<std::string> bets;
        std::string firstPrize;
    };
    const std::vector<Case> cases{
        {Rarity::Limited, 1, 830, {Zips("500"), Zips("1000"), Gems("10")}, Zips("1500")},
        {Rarity::Epic, 1, 660, {Zips("2000"), Gems("50")}, Zips("6000")},
        {Rarity::Common, 0, 660, {}, ""},
        {Rarity::Practice, 0, 660, {}, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(MemberName(row.mode)));
        ZarvoRarity::SetCurrent(row.mode);
        EXPECT_EQ(lobby.brawlPanelCG->alpha, row.alpha);
        EXPECT_EQ(lobby.brawlPanelCG->interactable, row.alpha > 0);
        EXPECT_EQ(lobby.brawlPanelCG->blocksRaycasts, row.alpha > 0);
        EXPECT_EQ(lobby.brawlPanelRect->rect().height, row.height);
        EXPECT_EQ(Bets(lobby), row.bets);
        if (!row.bets.empty()) {
            EXPECT_EQ(Entry(lobby, 0).rewardText->text, row.firstPrize);
            // Pooled copies, placed in the list's order under its content and named by place.
            EXPECT_EQ(lobby.brawlEntries().back()->transform().GetSiblingIndex(),
                      lobby.brawlEntriesParent->childCount() - 1);
            EXPECT_EQ(lobby.brawlEntries()[0]->name, "Entry 1");
        }
    }
}

TEST_F(BrawlLobbyTest, WithoutTheCatalogueTheEntriesStayAsTheyWereAndCommonHidesThem) {
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    const std::vector<std::string> limited = Bets(lobby);
    ASSERT_EQ(limited.size(), 3u);
    ZarvoGames::brawlTypes.reset();
    ZarvoRarity::SetCurrent(Rarity::Common);
    EXPECT_EQ(lobby.brawlPanelCG->alpha, 0.0f);
    EXPECT_FALSE(lobby.brawlPanelCG->interactable);
    EXPECT_EQ(Bets(lobby), limited);
}

TEST_F(BrawlLobbyTest, ARebuildReusesThePooledEntriesAndScrollsBackToTheTop) {
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    const engine::GameObject* first = lobby.brawlEntries()[0].get();
    ZarvoRarity::SetCurrent(Rarity::Epic);
    EXPECT_EQ(lobby.brawlEntries()[0].get(), first);
    EXPECT_EQ(lobby.brawlEntriesParent->childCount(), 3) << "two shown, one back in the pool";

    auto* scroll = lobby.scrollRectToTop->GetComponent<engine::ScrollRect>();
    auto* content = scroll->content.get();
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 2000);
    _flow->test.Step();
    scroll->SetVerticalNormalizedPosition(0.0f);
    ZarvoRarity::SetCurrent(Rarity::Epic);
    _flow->test.StepRealSeconds(0.05);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f) << "a tenth of a second first";
    _flow->test.StepRealSeconds(0.3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(BrawlLobbyTest, AnEntryCanBeEnteredOnlyWithTheBetInTheCachedBalance) {
    BrawlRarityListener& lobby = MakeLobby();
    struct Case {
        int zips;
        int gems;
        bool zip500;
        bool gem10;
    };
    const std::vector<Case> cases{
        {499, 10, false, true}, {500, 9, true, false}, {5000, 100, true, true}, {0, 0, false, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.zips) + " zips, " + std::to_string(row.gems) + " gems");
        SetBalance(row.zips, row.gems);
        ZarvoRarity::SetCurrent(Rarity::Limited); // the list is built again with the balance
        EXPECT_EQ(Clickable(Entry(lobby, 0)), row.zip500);
        EXPECT_EQ(Clickable(Entry(lobby, 2)), row.gem10);
    }
    ZarvoUser::UpdateUser(std::nullopt);
    ZarvoRarity::SetCurrent(Rarity::Limited);
    EXPECT_TRUE(Clickable(Entry(lobby, 0))) << "without a cached user the backend decides";
}

TEST_F(BrawlLobbyTest, PlayingPaysTheBetOnceAndTheRunFollows) {
    SignUpSocially("bea@example.com", "bea");
    const int zips = ZarvoUser::GetUser()->Zips;
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    BrawlEntry& entry = Entry(lobby, 0);
    ASSERT_TRUE(Clickable(entry));

    Tap(*entry.button);
    EXPECT_FALSE(Clickable(entry)) << "a second tap would pay a second bet";
    Tap(*entry.button);
    ASSERT_TRUE(StepUntil([&] { return GameState::CurrentState() == _flow->pregame; })) << Errors();
    ASSERT_TRUE(ZarvoGames::CurrentBrawlLevel());
    EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->BrawlType->Id, entry.brawlType()->Id);
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Brawl);
    EXPECT_EQ(Me(ZarvoAuth::StoredJwt().value_or("")).Zips, zips - 500);

    ASSERT_TRUE(ZarvoGames::gameWeek);
    const BrawlType& type = *entry.brawlType();
    const std::vector<std::map<std::string, std::string>> started = {
        {{"type", "brawl"},
         {"rarity", "limited"},
         {"betAmount", std::to_string(type.BetAmount)},
         {"betCurrency", std::string(MemberName(type.BetUnit))},
         {"id", ZarvoGames::CurrentLevelId().value_or("")},
         {"brawlTypeId", std::string(type.Id.value_or(""))},
         {"gameWeekId", std::string(ZarvoGames::gameWeek->Id.value_or(""))},
         {"gameWeekName", std::string(ZarvoGames::gameWeek->Name.value_or(""))},
         {"soloLevelIndex", std::to_string(ZarvoGames::soloLevelIndex)}}};
    EXPECT_EQ(LevelStarts(), started);
}

TEST_F(BrawlLobbyTest, WithoutAConnectionTheLostConnectionPopupShowsAndNoLevelStarts) {
    SignUpSocially("cal@example.com", "cal");
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Tap(*Entry(lobby, 0).button);
    EXPECT_TRUE(Shown(Popup::LostConnection));
    EXPECT_TRUE(Clickable(Entry(lobby, 0)));
    _flow->test.StepRealSeconds(0.5);
    EXPECT_FALSE(ZarvoGames::CurrentBrawlLevel());
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
}

TEST_F(BrawlLobbyTest, ARefusedStartStaysInTheLobbyWithTheButtonClickableAgain) {
    // Signed out, the backend refuses the level for want of a token.
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    BrawlEntry& entry = Entry(lobby, 0);
    Tap(*entry.button);
    ASSERT_TRUE(StepUntil([&] { return _logs.Contains("Brawl level created"); }));
    EXPECT_TRUE(Clickable(entry));
    _flow->test.StepRealSeconds(0.3);
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
    EXPECT_TRUE(LevelStarts().empty()) << "no start event for a brawl that did not start";
}

TEST_F(BrawlLobbyTest, TheInformationButtonPopsTheDetailsOfItsTypeAndTheCrossClosesThem) {
    BrawlDetailsPopup& details = MakeDetails();
    EXPECT_FALSE(details.popup->activeSelf());
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Epic);

    Tap(*Entry(lobby, 1).infoButton);
    EXPECT_TRUE(details.popup->activeSelf());
    EXPECT_EQ(details.popupBody->localScale().x, 0.0f);
    EXPECT_EQ(details.playerCountText->text, "6");
    EXPECT_EQ(details.prize1Text->text, Gems("150"));
    EXPECT_EQ(details.prize2Text->text, Gems("100"));
    EXPECT_EQ(details.prize3Text->text, Gems("50"));
    _flow->test.StepRealSeconds(0.25);
    EXPECT_GT(details.popupBody->localScale().x, 0.5f);
    _flow->test.StepRealSeconds(0.3);
    EXPECT_FLOAT_EQ(details.popupBody->localScale().x, 1.0f);

    Tap(*details.closeButton);
    EXPECT_FALSE(details.popup->activeSelf());
    EXPECT_EQ(details.popupBody->localScale().x, 0.0f);
}

TEST_F(BrawlLobbyTest, TypesWithTooFewPrizesAreWarnedAboutAndLeaveTheTextsAsTheyWere) {
    BrawlDetailsPopup& details = MakeDetails();
    BrawlRarityListener& lobby = MakeLobby();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    Entry(lobby, 0).OnInfoClick();
    const std::string shown = details.prize3Text->text;

    BrawlType two = *Entry(lobby, 0).brawlType();
    two.Id = "two-prizes";
    two.Rewards->pop_back();
    BrawlType none = two;
    none.Id = "no-prizes";
    none.Rewards.reset();
    struct Case {
        const BrawlType* type;
        std::string detailsWarning;
        std::string entryWarning;
    };
    const std::vector<Case> cases{
        {&two, "Not enough rewards found for brawl type two-prizes", ""},
        {&none, "No rewards found for brawl type no-prizes", "No rewards found for brawl type no-prizes"},
    };
    for (const Case& row : cases) {
        details.Show(*row.type);
        EXPECT_TRUE(_logs.Contains(row.detailsWarning));
        EXPECT_EQ(details.prize3Text->text, shown);
        EXPECT_EQ(details.playerCountText->text, "6");
    }
    BrawlEntry& entry = Entry(lobby, 1);
    const std::string reward = entry.rewardText->text;
    entry.SetBrawlType(&none);
    EXPECT_TRUE(_logs.Contains("No rewards found for brawl type no-prizes"));
    BrawlType secondOnly = two;
    secondOnly.Id = "no-first";
    secondOnly.Rewards->erase(secondOnly.Rewards->begin());
    entry.SetBrawlType(&secondOnly);
    EXPECT_TRUE(_logs.Contains("No reward with position 1 found for brawl type no-first"));
    entry.SetBrawlType(nullptr);
    EXPECT_TRUE(_logs.Contains("brawl type is null"));
    EXPECT_EQ(entry.rewardText->text, reward);
}

} // namespace
} // namespace bw::test
