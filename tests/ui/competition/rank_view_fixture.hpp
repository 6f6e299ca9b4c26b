/*
 * Builds a whole rank view in code and gives tests the means to feed it and read it back. MakeView
 * wires the list, templates, player row and podium together while the root is off, then enables
 * it. Levels produces an answer as the backend would send it, and SignedInAs decides whose row is
 * the player's. RealRows and Placeholders then read the children of the list's content, telling
 * rows from placeholders by the RankEntry component. Pools and the current mode are static and are
 * reset around each test.
 */
#pragma once

#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/json.hpp"
#include "services/pooling_system.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "ui/competition/rank_view_controller.hpp"
#include "ui/competition/register_competition_ui_types.hpp"

#include <regex>
#include <set>
#include <string>

namespace bw::test {

// A rank view as the screen lays it out, built here so that the list's viewport can be given any number of
// rows: a 476-wide list of rows 88 high and 21 apart, its content pinned to the top of the viewport, the
// pinned player row (which celebrates a climb) and the podium, over the account services and the backend.
class RankViewFixture : public AccountScreenFixture {
protected:
    static constexpr float ROW_HEIGHT = 88.0f;
    // The distance from one row's top to the next: 88 + 21 = 109.
    static constexpr float ITEM_HEIGHT = ROW_HEIGHT + 21.0f;
    static constexpr float LIST_WIDTH = 476.0f;

    void SetUp() override {
        AccountScreenFixture::SetUp();
        // Copies of the row templates find their own labels through the registered settings.
        engine::RegisterEngineTypes();
        RegisterCompetitionUiTypes();
        PoolingSystem::Reset();
        ZarvoRarity::Reset();
        engine::Scene& scene = _flow->test.world().activeScene();
        // The state has to be assigned before GameState::ZarvoRank() is used in the next lines,
        // which allow moves between it and zarvoPlay and from it to compete.
        _flow->gameState.zarvoRank = &scene.AddAsset<GameStateSO>("ZarvoRank");
        GameState::ZarvoRank()->validNextStates = {_flow->zarvoPlay, GameState::ZarvoCompete()};
        _flow->zarvoPlay->validNextStates.push_back(GameState::ZarvoRank());
    }
    void TearDown() override {
        PoolingSystem::Reset();
        ZarvoRarity::Reset();
        AccountScreenFixture::TearDown();
    }

    // The view with a viewport `visibleRows` rows high, shown (enabled) at once.
    RankViewController& MakeView(float visibleRows = 5.0f) {
        engine::GameObject& root = _flow->test.Create("Rank");
        // Off while it is being built, so that the view is first enabled with all the references
        // below in place.
        root.SetActive(false);
        Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {540.0f, 960.0f});
        RankViewController& view = root.AddComponent<RankViewController>();
        engine::GameObject& list = Child(root, "List");
        // Five visible rows make 109 * 5 = 545; a fraction such as 2.5 leaves a row partly
        // visible.
        Rect(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {LIST_WIDTH, ITEM_HEIGHT * visibleRows});
        engine::GameObject& content = Child(list, "Content");
        // Anchored to both top corners with a width delta of 0, so the content is as wide as the
        // list. Its height also starts at 0.
        engine::RectTransform& contentRect =
            Rect(content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
        engine::ScrollRect& scroll = list.AddComponent<engine::ScrollRect>();
        scroll.content = &contentRect;
        scroll.horizontal = false;

        view.entryTemplate = &_flow->test.CreateTemplate("Row Template");
        Entry(*view.entryTemplate, false);
        view.fakeEntryTemplate = &_flow->test.CreateTemplate("Placeholder Template");
        // The same size and anchors as a real row, so either can stand in a list position. It has
        // no RankEntry, which is how the counting helpers tell them apart.
        Rect(*view.fakeEntryTemplate, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {LIST_WIDTH, ROW_HEIGHT});
        view.content = &contentRect;
        view.scrollRect = &scroll;
        // Only the pinned row may show the climb alert; the list's row template is made with it
        // off.
        view.playerEntry = &Entry(Child(root, "Player Row"), true);
        view.topPanel1 = &Panel(Child(root, "First"));
        view.topPanel2 = &Panel(Child(root, "Second"));
        view.topPanel3 = &Panel(Child(root, "Third"));
        root.SetActive(true);
        return view;
    }

    // An answer of `count` levels in the reverse of their order, with distinct scores; the level at index
    // `playerAt` of the sorted list is the user's.
    static RecordList<TournamentLevel> Levels(int count, int playerAt = -1,
                                              const std::string& player = "me") {
        std::string json = "[";
        // Counts down so that the best level comes last in the answer. For 3 levels the scores are
        // written as 10, 20, 30, and index 0 has the 30. The view must therefore sort them itself.
        for (int i = count - 1; i >= 0; --i) {
            const std::string name = i == playerAt ? player : "rival_" + std::to_string(i);
            json += "{\"id\":\"level-" + std::to_string(i) +
                    "\",\"type\":\"tournament\",\"score\":" + std::to_string(10 * (count - i)) +
                    ",\"user\":{\"username\":\"" + name + "\"}}";
            // The bracket is closed together with index 0, so the count has to be at least 1.
            json += i > 0 ? "," : "]";
        }
        RecordList<TournamentLevel> levels;
        // Goes through the JSON decoder, so the records are filled as they would be from an
        // answer.
        const JsonResult result = FromJson(json, levels);
        EXPECT_TRUE(result) << result.error;
        return levels;
    }
    static void SignedInAs(const std::string& username) {
        User user;
        user.Username = username;
        ZarvoUser::UpdateUser(user);
    }

    // The list indices that carry a real, active row, read from the rows' rank labels.
    static std::set<int> RealRows(const RankViewController& view) {
        std::set<int> shown;
        for (engine::Transform* child : view.content->transform().children()) {
            const auto* entry = child->gameObject().GetComponent<RankEntry>();
            if (entry != nullptr && child->gameObject().activeSelf()) {
                // The label counts from 1, so "4" becomes index 3. The label must be a number
                // here, as stoi throws on "-".
                shown.insert(std::stoi(entry->rankText->text) - 1);
            }
        }
        return shown;
    }
    // The end is not included: Range(2, 5) is {2, 3, 4}, and an end at or before the first gives
    // an empty set.
    static std::set<int> Range(int first, int end) {
        std::set<int> indices;
        for (int i = first; i < end; ++i) {
            indices.insert(i);
        }
        return indices;
    }
    static int Placeholders(const RankViewController& view) {
        int count = 0;
        for (engine::Transform* child : view.content->transform().children()) {
            // Adds 1 for each active child without a RankEntry; children that are switched off do
            // not count.
            count +=
                child->gameObject().activeSelf() && child->gameObject().GetComponent<RankEntry>() == nullptr;
        }
        return count;
    }
    // The label without its colour tags.
    static std::string Plain(const engine::Ref<engine::Text>& label) {
        // Removes everything between angle brackets: "<size=26><sprite=1></size>500" becomes
        // "500".
        return std::regex_replace(label->text, std::regex("<[^>]*>"), "");
    }
    // Lets the scroll-to-top of a new list end.
    void FinishScrollToTop() { _flow->test.StepRealSeconds(RankViewController::SCROLL_TO_TOP_SEC + 0.05); }
    void ScrollTo(RankViewController& view, float normalized) {
        view.scrollRect->SetVerticalNormalizedPosition(normalized);
        // One frame passes before the caller looks at the rows, so the view can react to the new
        // position.
        _flow->test.Step();
    }

private:
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return _flow->test.Create(name, &parent.transform());
    }
    static engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, engine::Vector2 pivot,
                                       engine::Vector2 size) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        // Reuses a rect the object already has, so that it is not given a second one.
        if (rect == nullptr) {
            rect = &object.AddComponent<engine::RectTransform>();
        }
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        // Set after the anchors and pivot, so the object ends up exactly on its anchor point.
        rect->SetAnchoredPosition({0.0f, 0.0f});
        return *rect;
    }
    engine::Text& Label(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = Child(parent, name);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Text>();
    }
    // Wires the four labels and the alert only. Picture, crown and gradient are not set here, so
    // checks on those belong with the loaded scene.
    RankEntry& Entry(engine::GameObject& object, bool showNewRankAlert) {
        Rect(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {LIST_WIDTH, ROW_HEIGHT});
        RankEntry& entry = object.AddComponent<RankEntry>();
        entry.rankText = &Label(object, "Rank");
        entry.usernameText = &Label(object, "Name");
        entry.scoreText = &Label(object, "Score");
        entry.prizeText = &Label(object, "Prize");
        engine::GameObject& alert = Child(object, "New Rank Alert");
        alert.AddComponent<engine::RectTransform>();
        alert.SetActive(false);
        entry.newRankAlert = &alert;
        // A child of the alert, so it appears and disappears with it.
        entry.newRankAlertText = &Label(alert, "Text");
        entry.showNewRankAlert = showNewRankAlert;
        return entry;
    }
    // Wires only the name, score and prize labels; the outline and avatars are not assigned.
    RankTopPanel& Panel(engine::GameObject& object) {
        Rect(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {150.0f, 196.0f});
        RankTopPanel& panel = object.AddComponent<RankTopPanel>();
        panel.usernameText = &Label(object, "Name");
        panel.scoreText = &Label(object, "Score");
        panel.prizeText = &Label(object, "Prize");
        return panel;
    }
};

} // namespace bw::test
