/*
 * Drives the World Cup card, its timer and reward text, and the home screen's play button, and
 * checks what the player sees and what a click does. Tests push state through static services: a
 * week is stored and its change event raised, a mode is set, a zip balance is written to the
 * cached user. They then read text, sprite, colour, scale and interactability from the widgets,
 * stepping time where a widget animates or waits for a request. As week, mode and API context are
 * static, the fixture resets them around the tests.
 */
#include "sdk/api/api_context.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/common/closed_port.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/competition/compete_play_solo_button_enabler.hpp"
#include "ui/competition/play_button_controller.hpp"
#include "ui/competition/ui_world_cup_background_image.hpp"
#include "ui/competition/ui_world_cup_main_button.hpp"
#include "ui/competition/world_cup_reward_text.hpp"
#include "ui/competition/world_cup_status_label.hpp"
#include "ui/competition/world_cup_timer.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bw::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

const engine::Color ON{0.2f, 0.9f, 0.4f, 1.0f};
const engine::Color OFF{0.8f, 0.8f, 0.8f, 1.0f};

// A week of the backend's shape, Monday 00:00 to Sunday 23:59, beginning `fromNow` away.
GameWeek WeekStarting(Clock::duration fromNow, Clock::duration length = 7 * 24h - 1min) {
    // Both ends are offsets from the present, so a negative `fromNow` gives a week already begun:
    // -24h leaves 5 days 23:59 of the default length, and -8 * 24h gives a week that ended a day
    // and a minute ago.
    GameWeek week;
    week.Id = "week";
    week.GameStart = DateTime::FromSystemTime(Clock::now() + fromNow);
    week.GameEnd = DateTime::FromSystemTime(Clock::now() + fromNow + length);
    return week;
}

// Makes a new object on each call, so comparing pointers asks for the very same sprite; the
// pictures that are not kept in a field are compared by name instead.
engine::SpritePtr Sprite(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The World Cup card of the compete tab, laid out as the screen map lays it out, over the local backend.
class WorldCupLobbyTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        // These services keep static state that outlives a test, so they are cleared before the
        // base fixture builds on them.
        ZarvoGames::Reset();
        ZarvoRarity::Reset();
        AccountScreenFixture::SetUp();
    }
    void TearDown() override {
        // The base fixture goes down first and the static state is cleared after it, so nothing
        // done during its teardown carries over into the next test.
        AccountScreenFixture::TearDown();
        ZarvoGames::Reset();
        ZarvoRarity::Reset();
        ApiContext::Current() = {};
    }

    // The week the lobby is told of, as the catalogue's answer would bring it.
    static void Announce(std::optional<GameWeek> week) {
        // The week is stored before the event is raised, so a listener that reads
        // ZarvoGames::gameWeek sees the same week it is handed. The pointer goes to the stored
        // copy, not to the moved-from parameter, and is null when there is no week.
        ZarvoGames::gameWeek = std::move(week);
        ZarvoGames::OnGameWeekChanged.Raise(ZarvoGames::gameWeek ? &*ZarvoGames::gameWeek : nullptr);
    }

    WorldCupTimer& MakeTimer() {
        return AddConfigured<WorldCupTimer>("Timer", [&](WorldCupTimer& timer) {
            timer.waitTitle = &_flow->test.Add<engine::Text>("Title");
            timer.waitText = &_flow->test.Add<engine::Text>("Time");
        });
    }
    UIWorldCupMainButton& MakeMainButton() {
        engine::Text& label = _flow->test.Add<engine::Text>("Label");
        label.text = "PLAY";
        return AddConfigured<UIWorldCupMainButton>("Play Button", [&](UIWorldCupMainButton& main) {
            main.gameObject().AddComponent<engine::RectTransform>();
            main.gameObject().AddComponent<engine::Image>();
            main.gameObject().AddComponent<engine::Button>();
            main.buttonText = &label;
            main.yellowSprite = _yellow;
            main.lightGraySprite = _grey;
        });
    }
    WorldCupRewardText& MakeRewards() {
        return AddConfigured<WorldCupRewardText>("Rewards", [](WorldCupRewardText& rewards) {
            // The authored text is the heading; the expected results keep it as their first line
            // and put the amount below it.
            rewards.gameObject().AddComponent<engine::Text>().text = "REWARDS";
        });
    }

    PlayButtonController& MakePlayButton() {
        return AddConfigured<PlayButtonController>("Play Button", [](PlayButtonController& play) {
            play.gameObject().AddComponent<engine::RectTransform>();
            play.gameObject().AddComponent<engine::Button>();
        });
    }

    // Plain pointers to objects of the test world, which the card does not own; they are valid as
    // long as that world is.
    struct Card {
        engine::Image* background;
        engine::Text* status;
        engine::Image* dot;
        UIWorldCupMainButton* main;
        engine::GameObject* solo;
    };
    Card MakeCard() {
        Card card{};
        const auto& background = AddConfigured<UIWorldCupBackgroundImage>("Background", [](auto& picture) {
            // The `template` keyword is needed because `picture` is an `auto` parameter, which
            // makes AddComponent a dependent name.
            picture.gameObject().template AddComponent<engine::Image>();
            picture.commonSprite = Sprite("Common");
            picture.limitedSprite = Sprite("Limited");
            picture.epicSprite = Sprite("Epic");
        });
        card.background = background.GetComponent<engine::Image>();
        AddConfigured<WorldCupStatusLabel>("Status", [&](WorldCupStatusLabel& label) {
            // The chained assignment wires the dot into the label and records it in the card, so a
            // test reads the same object that the label colours.
            label.statusDotImage = card.dot = &_flow->test.Add<engine::Image>("Dot");
            label.statusText = card.status = &_flow->test.Add<engine::Text>("Text");
            label.onColor = ON;
            label.offColor = OFF;
        });
        card.main = &MakeMainButton();
        card.solo = &_flow->test.Create("Play Solo Button");
        // The enabler sits on an object of its own, so hiding the solo button does not deactivate
        // the component that has to show it again.
        AddConfigured<CompetePlaySoloButtonEnabler>(
            "World Cup", [&](CompetePlaySoloButtonEnabler& enabler) { enabler.playSoloButton = card.solo; });
        return card;
    }

    static engine::Button& ButtonOf(const UIWorldCupMainButton& main) {
        return *main.GetComponent<engine::Button>();
    }
    static const engine::SpritePtr& SpriteOf(const UIWorldCupMainButton& main) {
        return main.GetComponent<engine::Image>()->sprite;
    }
    // Signed up, with this many zips in the cached record.
    void PlayerWithZips(int zips) {
        // The sign-up happens on the first call alone, so a test can call this repeatedly to
        // change the balance of the same player.
        if (!ZarvoAuth::IsLogged()) {
            SignUpSocially("wendy@example.com", "wendy");
        }
        // A copy is changed and handed to UpdateUser, so the new balance goes through the service
        // and is not written behind its back.
        User user = *ZarvoUser::GetUser();
        user.Zips = zips;
        ZarvoUser::UpdateUser(user);
    }

    engine::SpritePtr _yellow = Sprite("Yellow");
    engine::SpritePtr _grey = Sprite("Grey");
};

// The first part checks the text for weeks placed around the present, the second the running
// countdown and what disabling does to it.
TEST_F(WorldCupLobbyTest, TheTimerCountsDownToTheEndOfTheWeekItIsInOrToTheStartOfTheNextAlwaysWithDays) {
    WorldCupTimer& timer = MakeTimer();
    struct Case {
        const char* seen;
        std::optional<GameWeek> week;
        const char* title;
        const char* time; // the start of the text; without a countdown it keeps the last one
    };
    // Prefixes are compared because the clock runs on during the test. On the Saturday 5 days 12
    // hours of 6 days 23:59 are gone, which leaves 1D 11:59 or a moment less, hence "1D 11:5"; 36
    // hours ahead reads 1D 12:00 or 1D 11:59, hence "1D 1". The row without a week depends on the
    // one before it, whose 4 hours 59 minutes left "0D 04" standing.
    const std::vector<Case> cases{
        {"on its Saturday at noon", WeekStarting(-(5 * 24h + 12h)), "Time Left", "1D 11:5"},
        {"the Saturday before", WeekStarting(36h), "Next World Cup", "1D 1"},
        {"five hours before its end", WeekStarting(-(7 * 24h - 5h)), "Time Left", "0D 0"},
        {"with none", std::nullopt, "No game week found", "0D 0"},
        {"after its end", WeekStarting(-8 * 24h), "Time Left", "0D 0"},
    };
    for (const Case& row : cases) {
        Announce(row.week);
        EXPECT_EQ(timer.waitTitle->text, row.title) << row.seen;
        EXPECT_TRUE(timer.waitText->text.starts_with(row.time)) << row.seen << ": " << timer.waitText->text;
    }

    // Live, it counts every second; disabled, it stops and no longer follows the week.
    Announce(WeekStarting(-24h));
    // The text is remembered rather than computed, since the exact second is unknown; three
    // seconds of stepping leave ample room for one tick.
    const std::string shown = timer.waitText->text;
    EXPECT_TRUE(StepUntil([&] { return timer.waitText->text != shown; }, 3.0)) << shown;
    timer.gameObject().SetActive(false);
    const std::string frozen = timer.waitText->text;
    Announce(std::nullopt);
    // 1.5 seconds is longer than one tick, so a countdown still running would have changed the
    // text by then.
    EXPECT_FALSE(StepUntil([&] { return timer.waitText->text != frozen; }, 1.5));
    EXPECT_EQ(timer.waitTitle->text, "Time Left");
    // Enabling reads the current week anew, which is how the timer catches up with the
    // announcement it missed while disabled.
    timer.gameObject().SetActive(true);
    EXPECT_EQ(timer.waitTitle->text, "No game week found");
}

TEST_F(WorldCupLobbyTest, TheTitleTurnsToTimeLeftWhenTheWeekBegins) {
    WorldCupTimer& timer = MakeTimer();
    // A start 1.5 seconds away lets the test live through the change without a new announcement.
    // Slightly less than 1.5 seconds remain when the text is made, and it reads 02, so a part of a
    // second is rounded up.
    Announce(WeekStarting(1500ms));
    EXPECT_EQ(timer.waitTitle->text, "Next World Cup");
    EXPECT_EQ(timer.waitText->text, "0D 00:00:02");
    ASSERT_TRUE(StepUntil([&] { return timer.waitTitle->text == "Time Left"; }, 5.0));
    // Once the week has begun the countdown aims at its end, 6 days 23:59 after the start, less
    // the moment that has passed.
    EXPECT_TRUE(timer.waitText->text.starts_with("6D 23:5")) << timer.waitText->text;
}

TEST_F(WorldCupLobbyTest, WithoutALiveWeekTheCardIsOfflineClosedAndDimmedAndCommonIsOfferedASoloLevel) {
    // 5000 zips cover the dearest mode, so a grey button in this test comes from the week and not
    // from the balance.
    PlayerWithZips(5000);
    ZarvoRarity::SetCurrent(Rarity::Common);
    Card card = MakeCard();
    struct Case {
        const char* week;
        std::optional<GameWeek> announced;
        bool live;
    };
    // The live week stands between weeks that are not live, so the card has to open and then close
    // again on the same widgets.
    const std::vector<Case> cases{
        {"none", std::nullopt, false},
        {"next week's", WeekStarting(3 * 24h), false},
        {"a live one", WeekStarting(-24h), true},
        {"an ended one", WeekStarting(-8 * 24h), false},
    };
    for (const Case& row : cases) {
        Announce(row.announced);
        ZarvoRarity::SetCurrent(Rarity::Common); // the solo button follows the mode, not the week
        EXPECT_EQ(card.status->text, row.live ? "ONLINE" : "OFFLINE") << row.week;
        EXPECT_EQ(card.status->color, row.live ? ON : OFF) << row.week;
        EXPECT_EQ(card.dot->color, row.live ? ON : OFF) << row.week;
        EXPECT_EQ(card.main->buttonText->text, row.live ? "PLAY!" : "CLOSED") << row.week;
        EXPECT_EQ(SpriteOf(*card.main), row.live ? _yellow : _grey) << row.week;
        EXPECT_EQ(ButtonOf(*card.main).interactable, row.live) << row.week;
        // The background is tinted rather than swapped: white leaves the picture as it is, half
        // grey darkens it.
        EXPECT_EQ(card.background->color,
                  row.live ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1))
            << row.week;
        EXPECT_EQ(card.solo->activeSelf(), !row.live) << row.week;
    }

    Announce(std::nullopt);
    // Practice has no picture of its own and takes the Common one. It comes right after Epic, so
    // the sprite has to change for that row to pass.
    const std::vector<std::pair<Rarity, const char*>> pictures{{Rarity::Limited, "Limited"},
                                                               {Rarity::Epic, "Epic"},
                                                               {Rarity::Practice, "Common"},
                                                               {Rarity::Common, "Common"}};
    for (const auto& [mode, picture] : pictures) {
        ZarvoRarity::SetCurrent(mode);
        EXPECT_EQ(card.background->sprite->name, picture) << MemberName(mode);
        // Together with the rows above, this shows that the solo button needs both conditions:
        // Common mode and no live week.
        EXPECT_EQ(card.solo->activeSelf(), mode == Rarity::Common) << MemberName(mode);
    }
}

TEST_F(WorldCupLobbyTest, TheButtonShowsThePriceOfTheModeOnTheFaceOfWhatThePlayerCanPay) {
    // The week has to be live, as otherwise the button would read "CLOSED" whatever the mode.
    Announce(WeekStarting(-24h));
    PlayerWithZips(1999);
    ZarvoRarity::SetCurrent(Rarity::Common);
    UIWorldCupMainButton& main = MakeMainButton();
    struct Case {
        Rarity mode;
        int zips;
        const char* text;
        bool yellow;
    };
    // Each paid mode is tried one zip short and at the exact price: 1999 and 2000 for Limited,
    // 4999 and 5000 for Epic. Common is free, so 0 zips still give the yellow face.
    const std::vector<Case> cases{
        {Rarity::Common, 0, "PLAY!", true},
        {Rarity::Limited, 1999, "PLAY <sprite=0>2k", false},
        {Rarity::Limited, 2000, "PLAY <sprite=0>2k", true},
        {Rarity::Epic, 4999, "PLAY <sprite=0>5k", false},
        {Rarity::Epic, 5000, "PLAY <sprite=0>5k", true},
        {Rarity::Practice, 5000, "PLAY <sprite=0>5k", false}, // the text stays as it was
    };
    for (const Case& row : cases) {
        // The balance is in place before the mode is set, so a setup run by SetCurrent already
        // sees this row's zips.
        PlayerWithZips(row.zips);
        ZarvoRarity::SetCurrent(row.mode);
        EXPECT_EQ(main.buttonText->text, row.text) << MemberName(row.mode) << " " << row.zips;
        EXPECT_EQ(SpriteOf(main), row.yellow ? _yellow : _grey) << MemberName(row.mode) << " " << row.zips;
        // The grey face does not block the click: in a live week the button stays interactable
        // even when the player cannot pay.
        EXPECT_TRUE(ButtonOf(main).interactable) << MemberName(row.mode);
    }
    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "Practice mode is not supported in the World Cup"), 1);

    // Every showing pops the button in again.
    _flow->test.StepRealSeconds(1.0);
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::one());
    // Switching the object off and on counts as a new showing, which puts the scale back to zero
    // at once.
    main.gameObject().SetActive(false);
    main.gameObject().SetActive(true);
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::zero());
    _flow->test.StepRealSeconds(0.2);
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::zero()) << "a quarter second's wait";
    // With the 0.2 seconds before, 0.9 seconds have now passed, enough for the wait and the growth
    // after it.
    _flow->test.StepRealSeconds(0.7);
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::one());
}

TEST_F(WorldCupLobbyTest, AnEpicPlayerShortOfZipsSeesTheButtonShrinkAndNoLevelStarts) {
    Announce(WeekStarting(-24h));
    // One zip short of the Epic price of 5000, the tightest balance that must be refused.
    PlayerWithZips(4999);
    ZarvoRarity::SetCurrent(Rarity::Epic);
    UIWorldCupMainButton& main = MakeMainButton();
    // Lets the pop-in finish first, so the scale checked after the click is the result of the
    // shrinking and not of the entrance.
    _flow->test.StepRealSeconds(1.0);
    ButtonOf(main).onClick.Invoke();
    EXPECT_FALSE(ButtonOf(main).interactable);
    _flow->test.StepRealSeconds(1.0);
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::zero());
    EXPECT_FALSE(ButtonOf(main).interactable);
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
    EXPECT_FALSE(_logs.Contains("level created"));

    ZarvoRarity::SetCurrent(Rarity::Common); // hidden until the next setup
    _flow->test.StepRealSeconds(1.0);
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::one());
    EXPECT_TRUE(ButtonOf(main).interactable);
}

TEST_F(WorldCupLobbyTest, WithTheBackendOutOfReachAClickShowsTheLostConnectionPopupAndKeepsTheButton) {
    Announce(WeekStarting(-24h));
    // Signing up needs the local backend, so this comes before the game is pointed elsewhere. The
    // balance covers the Limited price, which rules out the refusal for lack of zips.
    PlayerWithZips(5000);
    ZarvoRarity::SetCurrent(Rarity::Limited);
    UIWorldCupMainButton& main = MakeMainButton();
    _flow->test.StepRealSeconds(1.0);
    // Held in a local variable so that the port object lives until the end of the test, past the
    // click and its request.
    const bwtest::ClosedPort closed;
    PointTheGameAt(closed.url());
    ButtonOf(main).onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return Shown(Popup::LostConnection); }, 5.0));
    EXPECT_TRUE(ButtonOf(main).interactable);
    // Unlike the refusal for lack of zips, a failed request leaves the button at full size, so the
    // player can try again.
    EXPECT_EQ(main.transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
    EXPECT_FALSE(ZarvoGames::CurrentLevelId().has_value());
}

TEST_F(WorldCupLobbyTest, ALimitedWorldCupPlayAgainstTheBackendCostsTwoThousandZips) {
    // As the game starts them: the mode service tells the requests the mode, the catalogue loads the live
    // week.
    ZarvoRarity::Instance();
    ZarvoGames::Instance();
    SignUpSocially("lou@example.com", "lou");
    // No week is announced by hand here: it comes from the backend, and the rest of the test
    // depends on it.
    ASSERT_TRUE(StepUntil([] { return ZarvoGames::IsGameWeekLive(); })) << Errors();
    ZarvoRarity::SetRarity(Rarity::Limited);
    // The tournament's id arrives some time after the mode is chosen, so the button is made only
    // once it is there.
    ASSERT_TRUE(StepUntil([] { return ZarvoGames::tournamentId.has_value(); }));
    UIWorldCupMainButton& main = MakeMainButton();
    const int zips = ZarvoUser::GetUser()->Zips;
    // A precondition: with less than the price the click would be refused and the test would say
    // nothing about the cost.
    ASSERT_GE(zips, ZarvoGames::LIMITED_PRICE);
    EXPECT_EQ(SpriteOf(main), _yellow);
    _flow->test.StepRealSeconds(1.0);

    ButtonOf(main).onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return GameState::CurrentState() == GameState::Pregame(); })) << Errors();
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Tournament);
    ASSERT_TRUE(ZarvoGames::CurrentLevelId().has_value());
    bool refreshed = false;
    // The balance is fetched again so that the comparison uses what the backend deducted, not a
    // value held locally. The callback writes to a local variable, hence the wait for it before
    // going on.
    _user->RefreshLocalUser([&] { refreshed = true; });
    ASSERT_TRUE(StepUntil([&] { return refreshed; }));
    // The number is written out rather than taken from LIMITED_PRICE, so a change of the constant
    // alone is noticed.
    EXPECT_EQ(ZarvoUser::GetUser()->Zips, zips - 2000);
}

TEST_F(WorldCupLobbyTest, TheRewardsAddUpTheGamesPrizesOfTheModeOrShowTheStandingPools) {
    WorldCupRewardText& rewards = MakeRewards();
    const engine::Text& text = *rewards.GetComponent<engine::Text>();
    const auto prize = [](Rarity rarity, const char* amount) {
        TournamentReward reward;
        reward.Rarity = rarity;
        reward.Amount = amount;
        return reward;
    };
    struct Case {
        const char* game;
        std::optional<std::vector<TournamentReward>> prizes; // none: no game loaded
        Rarity mode;
        const char* text;
    };
    // Without a game the fixed pools are shown. With one, the prizes of the mode are added: 1000 +
    // 500 gives 1500 and leaves out the Epic 7; 10.5 + 0.75 gives 11.25, shown as 11, with the
    // word skipped. A loaded game without a prize for the mode gives 0 and does not fall back on
    // the pool.
    const std::vector<Case> cases{
        {"none loaded", std::nullopt, Rarity::Common, "REWARDS\n<sprite=1> 386"},
        {"none loaded", std::nullopt, Rarity::Limited, "REWARDS\n<sprite=1> 1740"},
        {"none loaded", std::nullopt, Rarity::Epic, "REWARDS\n<sprite=1> 10385"},
        {"two Limited prizes",
         std::vector{prize(Rarity::Limited, "1000"), prize(Rarity::Epic, "7"), prize(Rarity::Limited, "500")},
         Rarity::Limited, "REWARDS\n<sprite=1> 1500"},
        {"fractions and a word",
         std::vector{prize(Rarity::Epic, "10.5"), prize(Rarity::Epic, "lots"), prize(Rarity::Epic, "0.75")},
         Rarity::Epic, "REWARDS\n<sprite=1> 11"},
        {"no Common prize", std::vector{prize(Rarity::Epic, "7")}, Rarity::Common, "REWARDS\n<sprite=1> 0"},
    };
    for (const Case& row : cases) {
        // The game is set up before the mode, because setting the mode is what makes the text show
        // this row's sum. Neighbouring rows differ in mode, so each row is a real change.
        ZarvoGames::game.reset();
        if (row.prizes) {
            ZarvoGames::game.emplace();
            ZarvoGames::game->Rewards.emplace(row.prizes->begin(), row.prizes->end());
        }
        ZarvoRarity::SetCurrent(row.mode);
        EXPECT_EQ(text.text, row.text) << row.game << ", " << MemberName(row.mode);
    }
    EXPECT_TRUE(_logs.Contains("Reward amount \"lots\" is not a number"));

    // The last row left 0 on screen, so an unchanged text here means that Practice wrote nothing.
    ZarvoRarity::SetCurrent(Rarity::Practice);
    EXPECT_TRUE(_logs.Contains("No reward for rarity Practice, index -1 is invalid"));
    EXPECT_EQ(text.text, "REWARDS\n<sprite=1> 0") << "left as it was";
}

// The home screen's play button.
TEST_F(WorldCupLobbyTest, SignedOutThePlayButtonAsksForASignInInPracticeAndSignedInItPicksCommon) {
    engine::Button& button = *MakePlayButton().GetComponent<engine::Button>();
    // Starting from Epic makes the switch to Practice visible; starting in Practice would prove
    // nothing.
    ZarvoRarity::SetCurrent(Rarity::Epic);
    // The button picks the mode and asks for the sign-in when it is enabled, so it is enabled
    // again now that the mode is set.
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Practice);
    EXPECT_TRUE(Shown(Popup::SignIn));
    EXPECT_EQ(button.transform().localScale(), engine::Vector3::zero());
    EXPECT_FALSE(button.interactable);
    // The times add up: at 0.45 seconds the button is still blocked, at 0.55 it can be clicked,
    // and at 1.05 it has its full size.
    _flow->test.StepRealSeconds(0.45);
    EXPECT_FALSE(button.interactable) << "half a second's wait";
    _flow->test.StepRealSeconds(0.1);
    EXPECT_TRUE(button.interactable);
    _flow->test.StepRealSeconds(0.5);
    EXPECT_EQ(button.transform().localScale(), engine::Vector3::one());

    // The popup is put away first, so finding it shown at the end could only mean that the button
    // asked again.
    PopupSingleton::Hide(Popup::SignIn);
    SignUpSocially("hal@example.com", "hal");
    ZarvoRarity::SetCurrent(Rarity::Limited);
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Common);
    _flow->test.StepRealSeconds(0.5);
    EXPECT_FALSE(Shown(Popup::SignIn));
}

TEST_F(WorldCupLobbyTest, AClickOnThePlayButtonOpensASoloLevelOnTheBackend) {
    SignUpSocially("sol@example.com", "sol");
    PlayButtonController& play = MakePlayButton();
    engine::Button& button = *play.GetComponent<engine::Button>();
    // Waits out the half second in which a newly shown button is not yet interactable, and the
    // pop-in after it.
    _flow->test.StepRealSeconds(1.0);
    button.onClick.Invoke();
    // The button is blocked in the same call as the click, before the backend has answered, so a
    // second click cannot start another level.
    EXPECT_FALSE(button.interactable);
    ASSERT_TRUE(StepUntil([] { return GameState::CurrentState() == GameState::Pregame(); })) << Errors();
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Solo);
    EXPECT_TRUE(ZarvoGames::CurrentLevelId().has_value()) << "created on the backend";
    _flow->test.StepRealSeconds(0.5);
    EXPECT_EQ(play.transform().localScale(), engine::Vector3::zero());
}

} // namespace
} // namespace bw::test
