#pragma once

#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "services/pooling_system.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/competition/brawl_details_popup.hpp"
#include "ui/competition/brawl_entry.hpp"
#include "ui/competition/brawl_rarity_listener.hpp"
#include "ui/competition/brawl_results_controller.hpp"
#include "ui/competition/register_competition_ui_types.hpp"
#include "ui/register_ui_types.hpp"

#include <string>

namespace bw::test {

// The brawl screens of a fresh process against the local backend: the lobby's list with its entry template,
// the details popup and the results screen with six rows, built as the scene builds them. The catalogue has
// arrived (the seeded Limited types bet 500 and 1000 zips and 10 gems, Epic 2000 zips and 50 gems; the first
// three places win three, two and one bets).
class BrawlFixture : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        // Copies of the entry template point at their own labels and buttons through the settings tables.
        engine::RegisterEngineTypes();
        RegisterUiTypes();
        RegisterCompetitionUiTypes();
        ZarvoRarity::Reset();
        ZarvoGames::Reset();
        PoolingSystem::Reset();
        _flow->test.Add<ZarvoRarity>("Zarvo Rarity");
        _flow->test.Add<ZarvoGames>("Zarvo Games");
        ASSERT_TRUE(StepUntil([] { return ZarvoGames::brawlTypes.has_value(); })) << Errors();
        // The results screen leads back to the lobby.
        GameState::ZarvoBrawlResults()->validNextStates.push_back(GameState::ZarvoCompete());
        GameState::ZarvoCompete()->validNextStates.push_back(_flow->pregame);
    }
    void TearDown() override {
        AccountScreenFixture::TearDown();
        ZarvoGames::Reset();
        ZarvoRarity::Reset();
        PoolingSystem::Reset();
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = _flow->test.Create(name, &parent.transform());
        child.AddComponent<engine::RectTransform>();
        return child;
    }
    engine::Text& Label(engine::GameObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<engine::Text>();
    }

    BrawlRarityListener& MakeLobby() {
        return AddConfigured<BrawlRarityListener>("Brawls", [&](BrawlRarityListener& lobby) {
            engine::GameObject& panel = lobby.gameObject();
            lobby.brawlPanelRect = &panel.AddComponent<engine::RectTransform>();
            lobby.brawlPanelCG = &panel.AddComponent<engine::CanvasGroup>();
            engine::GameObject& list = Child(panel, "List");
            engine::ScrollRect& scroll = list.AddComponent<engine::ScrollRect>();
            engine::GameObject& content = Child(list, "Content");
            scroll.content = content.GetComponent<engine::RectTransform>();
            lobby.scrollRectToTop = &list.AddComponent<ScrollRectToTop>();
            lobby.brawlEntriesParent = &content.transform();
            engine::GameObject& entryTemplate = Child(panel, "Entry Template");
            entryTemplate.SetActive(false);
            BrawlEntry& entry = entryTemplate.AddComponent<BrawlEntry>();
            entry.rewardText = &Label(entryTemplate, "Reward Text");
            engine::GameObject& play = Child(entryTemplate, "Play Button");
            entry.button = &play.AddComponent<engine::Button>();
            entry.betText = &Label(play, "Label");
            entry.infoButton = &Child(entryTemplate, "Info Button").AddComponent<engine::Button>();
            lobby.brawlEntryTemplate = &entryTemplate;
        });
    }
    static BrawlEntry& Entry(const BrawlRarityListener& lobby, std::size_t index) {
        return *lobby.brawlEntries().at(index)->GetComponent<BrawlEntry>();
    }

    BrawlDetailsPopup& MakeDetails() {
        return AddConfigured<BrawlDetailsPopup>("Brawl Details Controller", [&](BrawlDetailsPopup& details) {
            engine::GameObject& popup = Child(details.gameObject(), "Brawl Details");
            engine::GameObject& body = Child(popup, "Body");
            details.popup = &popup;
            details.popupBody = &body.transform();
            details.playerCountText = &Label(body, "Players");
            details.prize1Text = &Label(body, "Prize 1");
            details.prize2Text = &Label(body, "Prize 2");
            details.prize3Text = &Label(body, "Prize 3");
            details.closeButton = &Child(body, "Close Button").AddComponent<engine::Button>();
        });
    }

    // Inactive until a test opens it, as the screen is until its state comes.
    BrawlResultsController& MakeResults() {
        engine::GameObject& screen = _flow->test.Create("Brawl Results");
        screen.SetActive(false);
        BrawlResultsController& results = screen.AddComponent<BrawlResultsController>();
        for (std::size_t i = 0; i < BrawlResultsController::ROWS; ++i) {
            engine::GameObject& object = Child(screen, "Row " + std::to_string(i + 1));
            RankEntry& row = object.AddComponent<RankEntry>();
            row.usernameText = &Label(object, "Name");
            row.scoreText = &Label(object, "Score");
            row.prizeText = &Label(object, "Prize");
            row.rankText = &Label(object, "Rank");
            row.crownRankImage = &Child(object, "Crown").AddComponent<engine::Image>();
            results.rankEntries[i] = &row;
        }
        results.spacerImage = &Child(screen, "Spacer");
        results.vsImage = &Child(screen, "VS");
        results.ongoingInfoPanel = &Child(screen, "Ongoing Info");
        engine::GameObject& button = Child(screen, "Main Button");
        results.mainButton = &button.AddComponent<engine::Button>();
        results.mainButtonText = &Label(button, "Label");
        return results;
    }
    // Opens the results screen again, as entering its state does.
    static void Open(BrawlResultsController& results) {
        results.gameObject().SetActive(false);
        results.gameObject().SetActive(true);
    }

    // A tap, which a button that cannot be clicked ignores.
    static void Tap(engine::Button& button) {
        engine::PointerEventData tap;
        button.OnPointerClick(tap);
    }

    // The cached user with this balance, as a refresh after a purchase would leave it.
    static void SetBalance(int zips, int gems) {
        User user = ZarvoUser::GetUser() != nullptr ? *ZarvoUser::GetUser() : User{};
        user.Zips = zips;
        user.Gems = gems;
        ZarvoUser::UpdateUser(user);
    }
};

} // namespace bw::test
