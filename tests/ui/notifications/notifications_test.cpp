/*
 * Covers the notification bell, the popup's list with its pooled entries, and what a tap on an
 * entry does, for a player signed up on the local backend. Most tests write a list into the user
 * service, open the popup, read or click the entries and check game state, popup and read flag.
 * The list hangs under the popup's body, so opening the popup fills it and closing returns its
 * entries to the pool. The last test uses the backend's own notification and fetches it again to
 * see that the read mark was kept there.
 */
#include "platform/engine/core/game_object.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "services/pooling_system.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/notifications/hud_notification_button.hpp"
#include "ui/notifications/notification_entry.hpp"
#include "ui/notifications/notification_modal_controller.hpp"
#include "ui/notifications/register_notifications_ui_types.hpp"

namespace bw::test {
namespace {

engine::SpritePtr Icon(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The body is derived from the id, so a test can tell from the text which notification an entry
// shows.
Notification Made(NotificationType type, bool read, const std::string& id = "local") {
    Notification notification;
    notification.Id = id;
    notification.Type = type;
    notification.Read = read;
    notification.Body = "body of " + id;
    return notification;
}

TEST(NotificationDate, DayMonthYearAndTheTwelveHourClock) {
    struct Case {
        const char* iso;
        const char* shown;
    };
    // The rows sit on the edges of the twelve-hour clock: 14:05 becomes 02:05 PM, half past
    // midnight 12:30 AM, and noon 12:00 PM rather than 00:00. Seconds are dropped, and a leap day
    // passes through unchanged.
    const Case cases[] = {
        {"2025-02-03T14:05:00Z", "03/02/2025 02:05 PM"},
        {"2025-12-31T00:30:59Z", "31/12/2025 12:30 AM"},
        {"2024-02-29T12:00:00Z", "29/02/2024 12:00 PM"},
        {"2026-07-04T11:59:00Z", "04/07/2026 11:59 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationEntry::DateText(*DateTime::Parse(c.iso)), c.shown) << c.iso;
    }
}

// The bell, the popup's list and its entries, for a player signed up on the local backend.
class NotificationsTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        // A static local runs the registration once per process, however many tests use the
        // fixture. The comma expression merely turns the call into a value to initialise it with.
        static const bool registered =
            (RegisterNotificationsUiTypes(), true); // copies remap their references
        (void)registered;
        AccountScreenFixture::SetUp();
        // The pool is static and could still hold entries of an earlier test, so it is emptied
        // before the new list can draw from it.
        PoolingSystem::Reset();
        SignUpSocially("nia@example.com", "nia");
        _flow->test.StepRealSeconds(0.5); // the sign-in's state change is over
        MakeList();
    }
    void TearDown() override {
        // The pool is emptied while the world of this test still exists; the base teardown
        // follows.
        PoolingSystem::Reset();
        AccountScreenFixture::TearDown();
    }

    // Builds the entry template and the list by hand. The template's fields point at its own
    // children, and a copy has to point at the copy's children instead, which is what the type
    // registration in SetUp provides for.
    void MakeList() {
        engine::TestWorld& test = _flow->test;
        engine::GameObject& entry = test.CreateTemplate("Entry");
        auto child = [&](const std::string& name) -> engine::GameObject& {
            return test.Create(name, &entry.transform());
        };
        NotificationEntry& filled = entry.AddComponent<NotificationEntry>();
        filled.newDot = &child("New Dot");
        filled.body = &child("Body").AddComponent<engine::Text>();
        filled.date = &child("Date").AddComponent<engine::Text>();
        filled.icon = &child("Icon").AddComponent<engine::Image>();
        filled.button = &entry.AddComponent<engine::Button>();

        // Placed under the popup's body, so the list becomes active and inactive together with the
        // popup.
        engine::GameObject& body = *PopupSingleton::Instance().notificationsPopup->body;
        engine::GameObject& listObject = test.Create("List", &body.transform());
        // Inactive until the fields below are filled in, so the list does not run with null
        // references.
        listObject.SetActive(false);
        _list = &listObject.AddComponent<NotificationModalController>();
        _list->content = &test.Create("Content", &listObject.transform()).transform();
        _list->entryTemplate = &entry;
        _list->emptyText = &test.Create("Empty Text", &listObject.transform());
        _list->brawlResultsAreOutSprite = Icon("IconBrawlResults");
        _list->dailyZipsAreLiveSprite = Icon("IconDailyZips");
        _list->worldCupStartsSprite = Icon("IconWorldCupStarts");
        _list->worldCupIsAboutToFinishSprite = Icon("IconWorldCupEnds");
        listObject.SetActive(true);
    }

    void Open() {
        PopupSingleton::Show(Popup::Notifications);
        _flow->test.Step();
    }
    void Close() {
        PopupSingleton::Hide(Popup::Notifications);
        // Half a second of real time lets the popup finish closing before the caller looks at the
        // list.
        _flow->test.StepRealSeconds(0.5);
    }
    // Inactive children are skipped, because an entry that went back to the pool may still hang
    // under the content. The order is that of the children, which is the order on screen.
    std::vector<NotificationEntry*> Entries() const {
        std::vector<NotificationEntry*> entries;
        for (const engine::Transform* child : _list->content->children()) {
            if (child->gameObject().activeSelf()) {
                entries.push_back(child->gameObject().GetComponent<NotificationEntry>());
            }
        }
        return entries;
    }

    // A brawl whose levels belong to `usernames`, of an Epic brawl type; each level without its type.
    static Ref<Brawl> BrawlOf(std::initializer_list<std::string> usernames) {
        // The levels carry neither brawl nor brawl type; a test can therefore tell that both were
        // filled in by the code that opens the results. Ids come from the names, as in
        // "level-nia", and scores count up from 10.
        Brawl brawl;
        brawl.Id = "brawl-1";
        BrawlType type;
        type.Id = "type-epic";
        type.Rarity = Rarity::Epic;
        brawl.Type = type;
        brawl.Levels.emplace();
        int score = 10;
        for (const std::string& name : usernames) {
            BrawlLevel level;
            level.Id = "level-" + name;
            level.Score = score++;
            User owner;
            owner.Username = name;
            level.User = owner;
            brawl.Levels->push_back(level);
        }
        brawl.Levels->push_back(BrawlLevel{}); // a level without user never matches
        return brawl;
    }

    NotificationModalController* _list = nullptr;
};

TEST_F(NotificationsTest, TheRedDotShowsExactlyWhileANotificationIsUnread) {
    engine::GameObject& object = _flow->test.Create("Notifications Button");
    object.SetActive(false);
    engine::Button& button = object.AddComponent<engine::Button>();
    HUDNotificationButton& bell = object.AddComponent<HUDNotificationButton>();
    // The dot is created active, so the first row below, an empty list, already has to switch it
    // off.
    bell.newDot = &_flow->test.Create("New Dot");
    object.SetActive(true);
    EXPECT_TRUE(bell.newDot->activeSelf()) << "authored state until the first update";

    struct Case {
        std::vector<Notification> list;
        bool dot;
    };
    const Case cases[] = {
        {{}, false},
        {{Made(NotificationType::WorldCupStarts, true), Made(NotificationType::DailyZipsAreLive, true)},
         false},
        {{Made(NotificationType::WorldCupStarts, true), Made(NotificationType::DailyZipsAreLive, false)},
         true},
    };
    for (const Case& c : cases) {
        // Checked without a step in between: the bell reacts within SetNotifications.
        ZarvoUser::SetNotifications(c.list);
        EXPECT_EQ(bell.newDot->activeSelf(), c.dot) << c.list.size();
    }

    button.onClick.Invoke();
    EXPECT_TRUE(Shown(Popup::Notifications));
}

TEST_F(NotificationsTest, OpeningTwiceShowsTheSameEntriesWithTheirIconsInListOrder) {
    ZarvoUser::SetNotifications({Made(NotificationType::BrawlResultsAreOut, false, "a"),
                                 Made(NotificationType::DailyZipsAreLive, true, "b"),
                                 Made(NotificationType::WorldCupStarts, false, "c"),
                                 Made(NotificationType::WorldCupIsAboutToFinish, true, "d")});
    // Parallel to the list above: the icon at an index belongs to the notification at that index.
    const char* icons[] = {"IconBrawlResults", "IconDailyZips", "IconWorldCupStarts", "IconWorldCupEnds"};
    // The second round runs on entries returned by the first, so it would reveal texts, icons or
    // dots left over from their earlier use, as well as doubled entries.
    for (int opening = 0; opening < 2; ++opening) {
        Open();
        const std::vector<NotificationEntry*> entries = Entries();
        ASSERT_EQ(entries.size(), 4u) << "opening " << opening;
        ASSERT_EQ(_list->spawnedEntries().size(), 4u);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Notification& shown = *entries[i]->notification();
            EXPECT_EQ(shown.Id, ZarvoUser::Notifications()[i].Id);
            EXPECT_EQ(entries[i]->icon->sprite->name, icons[i]);
            EXPECT_EQ(entries[i]->body->text, "body of " + std::string(*shown.Id));
            EXPECT_EQ(entries[i]->newDot->activeSelf(), !shown.Read);
        }
        Close();
        EXPECT_TRUE(_list->spawnedEntries().empty());
        EXPECT_TRUE(Entries().empty()) << "the entries went back to the pool";
    }
    // A value outside the enum gives a null sprite, not the icon of some other type.
    EXPECT_EQ(_list->SpriteFromType(static_cast<NotificationType>(9)), nullptr);
}

TEST_F(NotificationsTest, TheEmptyLineShowsOnlyWithoutEntriesAndAListComingWhileOpenReplacesThem) {
    ZarvoUser::SetNotifications({});
    Open();
    EXPECT_TRUE(_list->emptyText->activeSelf());
    // The popup is still open here, so the entries have to appear without a new opening.
    ZarvoUser::SetNotifications({Made(NotificationType::DailyZipsAreLive, false, "a"),
                                 Made(NotificationType::WorldCupStarts, false, "b")});
    ASSERT_EQ(Entries().size(), 2u) << "the list came while the popup was open";
    EXPECT_FALSE(_list->emptyText->activeSelf());
    // One notification after two: the old entries must go, as adding to them would give three.
    ZarvoUser::SetNotifications({Made(NotificationType::WorldCupStarts, true, "c")});
    const std::vector<NotificationEntry*> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->notification()->Id, "c");
    Close();
    // The service takes the list as usual; it is the closed popup that must not spawn entries for
    // it.
    ZarvoUser::SetNotifications({Made(NotificationType::DailyZipsAreLive, false, "d")});
    EXPECT_TRUE(Entries().empty()) << "a closed list takes no entries";
}

TEST_F(NotificationsTest, EachTypeLeadsToItsScreenAndClosesThePopup) {
    struct Case {
        NotificationType type;
        GameStateSO* from;
        GameStateSO* to;
    };
    const Case cases[] = {
        {NotificationType::DailyZipsAreLive, _flow->zarvoPlay, _flow->zarvoShop},
        {NotificationType::WorldCupStarts, _flow->zarvoPlay, GameState::ZarvoCompete()},
        {NotificationType::WorldCupIsAboutToFinish, _flow->zarvoShop, GameState::ZarvoCompete()},
        // The competition tab lists only the home tab as next: the shop is not entered.
        {NotificationType::DailyZipsAreLive, GameState::ZarvoCompete(), GameState::ZarvoCompete()},
    };
    for (const Case& c : cases) {
        GameState::SetState(c.from);
        ZarvoUser::SetNotifications({Made(c.type, false)});
        Open();
        // The list holds one notification, so the front entry is the one under test.
        Entries().front()->button->onClick.Invoke();
        EXPECT_EQ(GameState::CurrentState(), c.to) << c.to->name;
        EXPECT_FALSE(Shown(Popup::Notifications));
        Close();
        // Back to the home tab between rows. The second row ends on the competition tab while the
        // third starts from the shop, which, as noted above, does not follow the competition tab.
        GameState::SetState(_flow->zarvoPlay);
    }
}

TEST_F(NotificationsTest, BrawlResultsOpenThePlayersOwnLevelOfTheBrawl) {
    Notification results = Made(NotificationType::BrawlResultsAreOut, false);
    // The player signed up as "nia", who comes second here, so taking the first level would be
    // caught.
    results.Brawl = BrawlOf({"zoe", "nia"});
    ZarvoUser::SetNotifications({results});
    Open();
    NotificationEntry& entry = *Entries().front();
    entry.button->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoBrawlResults());
    ASSERT_TRUE(ZarvoGames::CurrentBrawlLevel());
    const BrawlLevel& level = *ZarvoGames::CurrentBrawlLevel();
    EXPECT_EQ(level.Id, "level-nia");
    ASSERT_TRUE(level.Brawl);
    EXPECT_EQ(level.Brawl->Id, "brawl-1");
    ASSERT_TRUE(level.BrawlType) << "the level is given the brawl's type";
    EXPECT_EQ(level.BrawlType->Id, "type-epic");
    // The mode follows the type of the brawl, which BrawlOf makes Epic, so the results screen and
    // the mode agree.
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Epic);
    EXPECT_TRUE(entry.notification()->Read);
    EXPECT_FALSE(Shown(Popup::Notifications));
}

TEST_F(NotificationsTest, BrawlResultsWithoutThePlayersLevelChangeNoStateButStillCloseAndMarkRead) {
    // Cleared first, so that an empty value after the click means none was set and not that one
    // was left over.
    ZarvoGames::SetCurrentBrawlLevel(std::nullopt);
    const Rarity before = ZarvoRarity::Current();
    Notification results = Made(NotificationType::BrawlResultsAreOut, false);
    // Neither name is the player's, and the level without a user at the end of the list must not
    // count as a match either.
    results.Brawl = BrawlOf({"zoe", "max"});
    ZarvoUser::SetNotifications({results});
    Open();
    NotificationEntry& entry = *Entries().front();
    entry.button->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
    EXPECT_FALSE(ZarvoGames::CurrentBrawlLevel());
    EXPECT_EQ(ZarvoRarity::Current(), before);
    EXPECT_FALSE(Shown(Popup::Notifications));
    EXPECT_TRUE(entry.notification()->Read);
}

TEST_F(NotificationsTest, ATypeOutsideTheEnumIsAnErrorAndThePopupStaysOpen) {
    ZarvoUser::SetNotifications({Made(static_cast<NotificationType>(7), false)});
    Open();
    NotificationEntry& entry = *Entries().front();
    // The entry is still listed for an unknown type, just without an icon; the error comes when it
    // is tapped.
    EXPECT_EQ(entry.icon->sprite, nullptr);
    entry.button->onClick.Invoke();
    EXPECT_EQ(_logs.Count(engine::LogLevel::Error, "Notification type out of range: 7"), 1);
    EXPECT_TRUE(Shown(Popup::Notifications));
    // A tap that leads nowhere does not use the notification up: it stays unread.
    EXPECT_FALSE(entry.notification()->Read);
}

TEST_F(NotificationsTest, ATapMarksTheBackendsNotificationReadAndTakesItsAnswer) {
    // The backend's own notification: the new player's daily zips are live.
    const auto& fetchedList = ZarvoUser::Notifications();
    const auto found =
        std::ranges::find(fetchedList, NotificationType::DailyZipsAreLive, &Notification::Type);
    ASSERT_NE(found, fetchedList.end());
    // Copied, because `fetchedList` refers to the service's own list, which the next call
    // replaces.
    const Notification daily = *found;
    ASSERT_FALSE(daily.Read);
    // Cutting the list down to this one notification makes the front entry the right one to tap.
    ZarvoUser::SetNotifications({daily});
    Open();
    NotificationEntry& entry = *Entries().front();
    EXPECT_TRUE(entry.newDot->activeSelf());
    entry.button->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoShop);
    // Checked before the backend has answered: the read mark is set in the cached list as soon as
    // the entry is tapped.
    EXPECT_TRUE(ZarvoUser::Notifications().front().Read) << "the list opened next shows it read at once";
    const std::string patched = "Notification " + std::string(*daily.Id) + " successfully patched";
    // The request runs on after the popup has closed. The entry is checked again after the answer,
    // which must not turn it back to unread.
    ASSERT_TRUE(StepUntil([&] { return _logs.Count(engine::LogLevel::Message, patched) == 1; }));
    EXPECT_TRUE(entry.notification()->Read);
    EXPECT_FALSE(entry.newDot->activeSelf());

    int fetched = 0;
    // Counts updates, so the wait below ends when the fetched list has arrived and not on the
    // cached one, which already says read.
    ZarvoUser::OnNotificationsUpdated.Add(Action([&] { ++fetched; }, &_user->gameObject()));
    _user->FetchNotifications();
    ASSERT_TRUE(StepUntil([&] { return fetched == 1; }));
    // The listener writes to a local variable of this test, so it has to be gone before the test
    // returns.
    ZarvoUser::OnNotificationsUpdated.Clear();
    const auto& refetched = ZarvoUser::Notifications();
    // Looked up by id, since the fetched list can hold other notifications and its order is not
    // relied on.
    const auto again = std::ranges::find(refetched, daily.Id, &Notification::Id);
    ASSERT_NE(again, refetched.end());
    EXPECT_TRUE(again->Read) << "read on the backend";
}

} // namespace
} // namespace bw::test
