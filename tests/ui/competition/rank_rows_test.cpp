/*
 * Fills the ranking row and the podium panel from levels, rewards and brawl types built in memory,
 * and checks the labels, colours, pictures and stored rank that result. Small builders make the
 * records, and the fixture loads the scene and replaces the preferences store. Prizes depend on
 * the static state of ZarvoGames and ZarvoRarity as well as on the level passed in, so tests
 * arrange that state before they fill a row. Many tests first plant a wrong value in a label or
 * flag, so that a fill that does nothing is noticed. The last test covers the continue button and
 * its change of game state.
 */
#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/color_text.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/headless/log_capture.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/common/grey_png.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/flow/flow_world.hpp"
#include "tests/ui/competition/rank_rows_scene.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "ui/competition/rank_continue_button.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace bw {
namespace {

using engine::Color;

// The markup before a tournament prize, which picks its sprite by index; brawl prizes pick theirs
// by name.
constexpr const char* GEM_PRIZE = "<size=26><sprite=1></size>";
// Has to equal the key the row itself stores under, or the climb test would plant and read a value
// the row never touches.
constexpr const char* LAST_RANK = "LastRank";

// An absent argument leaves the field unset, which is not the same input as an empty string.
User Player(std::optional<std::string> name, std::optional<std::string> picture = std::nullopt) {
    User user;
    if (name) {
        user.Username = *name;
    }
    if (picture) {
        user.ProfilePictureUrl = *picture;
    }
    return user;
}

// Works for any level class with Type, Id, Score and User. Without a user the field stays unset,
// which the "Unknown" test relies on.
template <class Level>
Level MakeLevel(LevelType type, std::optional<User> user, int score) {
    Level level;
    level.Type = type;
    level.Id = "level-1";
    level.Score = score;
    if (user) {
        level.User = *user;
    }
    return level;
}

TournamentLevel Tournament(const std::string& name, int score = 0) {
    return MakeLevel<TournamentLevel>(LevelType::Tournament, Player(name), score);
}

// The type carries nothing but its id; the rewards come from the entry with the same id in
// ZarvoGames::brawlTypes.
BrawlLevel Brawl(const std::string& name, int score = 0) {
    BrawlLevel level = MakeLevel<BrawlLevel>(LevelType::Brawl, Player(name), score);
    level.BrawlType.Emplace().Id = "duel";
    return level;
}

// Positions count from 1, so position 1 belongs to rank 0. No amount and an empty amount are
// separate inputs, and both must show "-".
TournamentReward GameReward(int position, Rarity rarity, std::optional<std::string> amount) {
    TournamentReward reward;
    reward.Position = Decimal{position, 0};
    reward.Rarity = rarity;
    if (amount) {
        reward.Amount = *amount;
    }
    return reward;
}

// The position counts from 1 here too, but it is a plain number rather than a Decimal.
BrawlReward TypeReward(int position, const std::string& amount, UnitEnum unit) {
    BrawlReward reward;
    reward.Position = position;
    reward.Amount = amount;
    reward.Unit = unit;
    return reward;
}

// The row and the podium panel of the scene the screens' builder writes, in a headless world whose states
// allow the home -> compete move, over an in-memory store.
class RankRowsTest : public ::testing::Test {
protected:
    // The store is set first, so that whatever the scene or the entry state reads from the
    // preferences comes from memory. The scene is loaded before the entry state is entered.
    RankRowsTest() {
        engine::PlayerPrefs::SetStore(&_store);
        ZarvoRarity::Reset();
        ZarvoGames::Reset();
        const test::RankRowsScene scene = test::RankRowsScene::LoadInto(_flow.test.world().activeScene());
        row = scene.row;
        panel = scene.panel;
        _flow.EnterEntryState();
    }
    ~RankRowsTest() override {
        ZarvoGames::Reset();
        ZarvoRarity::Reset();
        // PlayerPrefs holds a pointer to a member of this fixture, so it must let go before the
        // members are destroyed.
        engine::PlayerPrefs::SetStore(nullptr);
    }
    // The null checks stand here because ASSERT cannot be used in a constructor. A fatal failure
    // in SetUp also keeps the test body from running on null pointers.
    void SetUp() override {
        ASSERT_NE(row, nullptr);
        ASSERT_NE(panel, nullptr);
    }

    // The name of the picture a display shows.
    static std::string Avatar(const RankDisplayBase& display) {
        // A display without a sprite gives an empty name instead of a null access.
        return display.profilePicture->sprite ? display.profilePicture->sprite->name : "";
    }
    bool AlertShown() const { return row->newRankAlert->activeSelf(); }
    bool CrownShown() const { return row->crownRankImage->gameObject().activeSelf(); }

    engine::KeyValueStore _store; // in memory
    FlowWorld _flow;
    engine::LogCapture _logs;
    RankEntry* row = nullptr;
    RankTopPanel* panel = nullptr;
};

// Runs a table of cases with three kinds of result: a prize, "-" when the lookup finds no amount,
// and "kept" when the row must leave the label alone.
TEST_F(RankRowsTest, ThePrizeOfARankComesFromTheGamesRewardsOrTheBrawlsType) {
    // Returns a closure with its own copy of the rewards, because the state may only be set up
    // after the reset inside the loop.
    const auto game = [](std::vector<TournamentReward> rewards) {
        return [rewards] { ZarvoGames::game.emplace().Rewards.emplace(rewards.begin(), rewards.end()); };
    };
    const auto brawlType = [](std::string id, std::optional<std::vector<BrawlReward>> rewards) {
        return [id, rewards] {
            BrawlType type;
            type.Id = id;
            if (rewards) {
                type.Rewards.emplace(rewards->begin(), rewards->end());
            }
            ZarvoGames::brawlTypes.emplace(std::vector<BrawlType>{type});
            // The brawl being looked at is of type "duel", whatever id the loaded type has.
            // Passing "trio" as the id therefore gives the case where the type is not found.
            ZarvoGames::SetCurrentBrawlLevel(Brawl("host"));
        };
    };
    const std::vector<BrawlReward> duelRewards{TypeReward(1, "30", UnitEnum::Gem),
                                               TypeReward(2, "10", UnitEnum::Zip)};
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Selects both the class of level that is built and its Type field.
        std::optional<LevelType> level; // none: no level
        int rank;
        std::string prize;
    };
    const std::vector<Case> cases{
        {"first place of the mode", game({GameReward(1, Rarity::Common, "500")}), LevelType::Tournament, 0,
         std::string(GEM_PRIZE) + "500"},
        {"a place the game lists no reward for", game({GameReward(1, Rarity::Common, "500")}),
         LevelType::Tournament, 1, "-"},
        {"a reward of another mode", game({GameReward(1, Rarity::Limited, "900")}), LevelType::Tournament, 0,
         "-"},
        {"a reward without an amount", game({GameReward(1, Rarity::Common, "")}), LevelType::Tournament, 0,
         "-"},
        {"a reward with no amount at all", game({GameReward(1, Rarity::Common, std::nullopt)}),
         LevelType::Tournament, 0, "-"},
        {"the game not loaded", [] {}, LevelType::Tournament, 0, "kept"},
        {"the brawl's first prize", brawlType("duel", duelRewards), LevelType::Brawl, 0,
         "<size=26><sprite name=\"Gem\"></size>30"},
        {"the brawl's second prize", brawlType("duel", duelRewards), LevelType::Brawl, 1,
         "<size=26><sprite name=\"Zip\"></size>10"},
        {"a rank past the brawl's rewards", brawlType("duel", duelRewards), LevelType::Brawl, 2, "-"},
        {"a gap in the brawl's positions",
         brawlType("duel",
                   std::vector{TypeReward(1, "30", UnitEnum::Gem), TypeReward(3, "5", UnitEnum::Gem)}),
         LevelType::Brawl, 1, "-"},
        {"a brawl type without rewards", brawlType("duel", std::nullopt), LevelType::Brawl, 0, "-"},
        {"the brawl's type not among the loaded ones", brawlType("trio", duelRewards), LevelType::Brawl, 0,
         "-"},
        {"the brawl types not loaded", [] { ZarvoGames::SetCurrentBrawlLevel(Brawl("host")); },
         LevelType::Brawl, 0, "-"},
        {"no brawl being looked at", [] {}, LevelType::Brawl, 0, "kept"},
        {"a solo level", game({GameReward(1, Rarity::Common, "500")}), LevelType::Solo, 0, "kept"},
        {"no level", game({GameReward(1, Rarity::Common, "500")}), std::nullopt, 0, "kept"},
    };
    // Tournament rewards are matched against this mode, so the reward of 900 for Limited must not
    // show up.
    ZarvoRarity::SetCurrent(Rarity::Common);
    for (const Case& c : cases) {
        // Clears the game, the brawl types and the current brawl of the case before; otherwise "no
        // brawl being looked at" would still find one.
        ZarvoGames::Reset();
        c.arrange();
        // A marker that tells an untouched label from one set to "-".
        row->prizeText->text = "kept";
        if (!c.level) {
            row->SetRankEntry(Rarity::Common, nullptr, c.rank, false);
        } else if (*c.level == LevelType::Brawl) {
            // This is not the current brawl, only one of the same type. With no current brawl the
            // same level leaves the label untouched, so the prize follows the current brawl and
            // not this argument.
            const BrawlLevel level = Brawl("bea");
            row->SetRankEntry(Rarity::Common, &level, c.rank, false);
        } else {
            TournamentLevel level = Tournament("bea");
            // The object stays a TournamentLevel even for the solo case, which shows that the Type
            // field decides and not the class.
            level.Type = *c.level;
            row->SetRankEntry(Rarity::Common, &level, c.rank, false);
        }
        EXPECT_EQ(row->prizeText->text, c.prize) << c.what;
    }
}

// Both modes reward first place, with 500 and 2000. The panel is filled in Common while Epic is
// current, so 2000 proves which of the two is used.
TEST_F(RankRowsTest, TheTournamentPrizeIsTheCurrentModesWhateverModeTheRowIsFilledIn) {
    const std::vector rewards{GameReward(1, Rarity::Common, "500"), GameReward(1, Rarity::Epic, "2000")};
    ZarvoGames::game.emplace().Rewards.emplace(rewards.begin(), rewards.end());
    ZarvoRarity::SetCurrent(Rarity::Epic);
    const TournamentLevel level = Tournament("bea");
    panel->SetRankTopPanel(Rarity::Common, &level, 0, false);
    EXPECT_EQ(panel->prizeText->text, std::string(GEM_PRIZE) + "2000");
}

// The alert is the stored rank minus the new one, shown only when that is positive: 7 to 4 gives
// "+3". A player missing from the list has rank -1, so a stored 5 gives 5 - (-1) = "+6" and -1 is
// stored. From -1 to 3 is no climb. Another player's row neither alerts nor changes the stored
// rank.
TEST_F(RankRowsTest, APlayersRowCelebratesAClimbSinceTheStoredRankAndStoresItsRank) {
    struct Step {
        const char* what;
        std::optional<int> stored; // none: nothing stored
        int rank;
        bool isPlayer;
        bool showNewRankAlert;
        std::optional<std::string> alert; // none: hidden
        std::optional<int> storedAfter;
    };
    const std::vector<Step> steps{
        {"up from 7 to 4", 7, 4, true, true, "+3", 4},
        {"up, the row set not to show it", 7, 4, true, false, std::nullopt, 4},
        {"down from 4 to 6", 4, 6, true, true, std::nullopt, 6},
        {"the same place", 6, 6, true, true, std::nullopt, 6},
        {"another player's row", 9, 1, false, true, std::nullopt, 9},
        {"nothing stored yet", std::nullopt, 3, true, true, std::nullopt, 3},
        {"the player missing from a list stored 5", 5, -1, true, true, "+6", -1},
        {"the next real rank after a missing player", -1, 3, true, true, std::nullopt, 3},
    };
    const TournamentLevel level = Tournament("me", 40);
    for (const Step& step : steps) {
        // Each step starts from its own stored value, so the steps do not depend on each other's
        // results.
        EncryptedPrefs::DeleteKey(LAST_RANK);
        if (step.stored) {
            EncryptedPrefs::SetInt(LAST_RANK, *step.stored);
        }
        // Switched on beforehand, so a hidden alert afterwards means that the fill itself hid it.
        row->newRankAlert->SetActive(true);
        row->newRankAlertText->text = "";
        row->showNewRankAlert = step.showNewRankAlert;
        row->SetRankEntry(Rarity::Common, &level, step.rank, step.isPlayer);

        EXPECT_EQ(AlertShown(), step.alert.has_value()) << step.what;
        if (step.alert) {
            EXPECT_EQ(row->newRankAlertText->text, *step.alert) << step.what;
        }
        // The label is the rank plus one even for a missing player, whose -1 shows as "0".
        EXPECT_EQ(row->rankText->text, std::to_string(step.rank + 1)) << step.what;
        // Stops here on a mismatch, so that the value below is not read from a missing key.
        ASSERT_EQ(EncryptedPrefs::HasKey(LAST_RANK), step.storedAfter.has_value()) << step.what;
        if (step.storedAfter) {
            EXPECT_EQ(EncryptedPrefs::GetInt(LAST_RANK), *step.storedAfter) << step.what;
        }
    }
}

TEST_F(RankRowsTest, BrawlRowsShowAnOngoingLevelWithoutRankAndAFreeSeatAsPlaying) {
    // The types count as loaded but the list is empty, so no prize can come from them.
    ZarvoGames::brawlTypes.emplace(std::vector<BrawlType>{});
    const BrawlLevel level = Brawl("bea", 77);
    // The crown is put on first, because a row that is filled again must drop the one it had.
    row->SetCrown();
    EXPECT_TRUE(CrownShown());
    // Takes no rank: the rank and prize labels both become "-", while the name and score still
    // come from the level.
    row->SetOngoingBrawlEntry(Rarity::Limited, &level, true);
    EXPECT_EQ(row->rankText->text, "-");
    EXPECT_EQ(row->prizeText->text, "-");
    EXPECT_EQ(row->usernameText->text, "bea");
    EXPECT_EQ(row->scoreText->text, "77");
    EXPECT_TRUE(row->IsPlayer());
    EXPECT_FALSE(CrownShown());

    // There is no level behind a free seat, so the name and score are fixed texts. It also has to
    // clear the player flag that the fill above set.
    row->SetDefaultBrawlEntry(Rarity::Epic);
    EXPECT_EQ(row->rankText->text, "-");
    EXPECT_EQ(row->prizeText->text, "-");
    EXPECT_EQ(row->usernameText->text, "player");
    EXPECT_EQ(row->scoreText->text, "playing...");
    EXPECT_FALSE(row->IsPlayer());
    EXPECT_EQ(row->scorePlainColor->color, row->colorOtherEpic);
    EXPECT_EQ(Avatar(*row), "AvatarEpic");
    EXPECT_FALSE(CrownShown());
}

// Zeros fill the score up to six digits: 123 gets "000" in the dim colour, then "123". A score of
// 0 keeps one bright digit after five dim ones. With six digits or more the dim part is empty but
// its tag is still written, and 1234567 is not cut.
TEST_F(RankRowsTest, APodiumScoreHasSixDigitsWhoseLeadingZerosAreDimmed) {
    const std::string zeros = "<color=#" + engine::ColorToHexRGB(panel->leadingZerosColor) + ">";
    const std::string digits = "</color><color=#" + engine::ColorToHexRGB(panel->scoreColor) + ">";
    // With equal colours the dimming could not be seen, and the texts below would not tell the two
    // parts apart.
    EXPECT_NE(engine::ColorToHexRGB(panel->leadingZerosColor), engine::ColorToHexRGB(panel->scoreColor));
    struct Case {
        int score;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{123, zeros + "000" + digits + "123</color>"},
                                           {0, zeros + "00000" + digits + "0</color>"},
                                           {123456, zeros + digits + "123456</color>"},
                                           {1234567, zeros + digits + "1234567</color>"}}) {
        const TournamentLevel level = Tournament("bea", c.score);
        panel->SetRankTopPanel(Rarity::Common, &level, 0, false);
        EXPECT_EQ(panel->scoreText->text, c.text) << c.score;
    }
    panel->UpdateScoreText(42);
    // PlainText leaves the colour tags out, so only the digits are compared.
    EXPECT_EQ(panel->scoreText->PlainText(), "000042");
}

TEST_F(RankRowsTest, ThePlayerIsInThePlayersColourAndOthersInTheirModesColour) {
    struct Case {
        Rarity rarity;
        bool isPlayer;
        // A pointer to member, because the row and the panel each have their own copy of the
        // colours; the same case is read from both.
        Color RankDisplayBase::*color;
    };
    const std::vector<Case> cases{
        {Rarity::Practice, false, &RankDisplayBase::colorOtherCommon},
        {Rarity::Common, false, &RankDisplayBase::colorOtherCommon},
        {Rarity::Limited, false, &RankDisplayBase::colorOtherLimited},
        {Rarity::Epic, false, &RankDisplayBase::colorOtherEpic},
        {Rarity::Common, true, &RankDisplayBase::colorPlayer},
        {Rarity::Limited, true, &RankDisplayBase::colorPlayer},
        {Rarity::Epic, true, &RankDisplayBase::colorPlayer},
    };
    const TournamentLevel level = Tournament("bea", 5);
    for (const Case& c : cases) {
        // The row shows the colour in its score text and switches the gradient off for the player;
        // the panel shows the colour in its outline.
        row->SetRankEntry(c.rarity, &level, 3, c.isPlayer);
        panel->SetRankTopPanel(c.rarity, &level, 0, c.isPlayer);
        EXPECT_EQ(row->scorePlainColor->color, row->*c.color) << int(c.rarity) << c.isPlayer;
        EXPECT_EQ(row->scoreGradient->activeSelf(), !c.isPlayer) << int(c.rarity) << c.isPlayer;
        EXPECT_EQ(panel->outline->effectColor, panel->*c.color) << int(c.rarity) << c.isPlayer;
    }
    // The scene's colours tell the cases apart.
    EXPECT_NE(row->colorPlayer, row->colorOtherCommon);
    // If the scene gave these the same colour, the checks above could pass with the wrong field in
    // use.
    EXPECT_NE(row->colorOtherLimited, row->colorOtherEpic);

    // A change of mode recolours the row without a new fill, using the player flag of the last
    // one. The loop ended with the player, so Limited changes nothing here; after a fill for
    // someone else, Epic does.
    row->OnRarityChanged(Rarity::Limited);
    EXPECT_EQ(row->scorePlainColor->color, row->colorPlayer) << "the last fill was the player's";
    row->SetRankEntry(Rarity::Common, &level, 3, false);
    row->OnRarityChanged(Rarity::Epic);
    EXPECT_EQ(row->scorePlainColor->color, row->colorOtherEpic);
}

// Three ways to have no name: no level, a level without a user, and a user without a name. A
// missing level also scores 0, and Practice borrows the Common avatar.
TEST_F(RankRowsTest, WithoutALevelUserOrNameTheRowShowsUnknownAndTheModesAvatar) {
    const TournamentLevel noUser = MakeLevel<TournamentLevel>(LevelType::Tournament, std::nullopt, 12);
    const TournamentLevel noName =
        MakeLevel<TournamentLevel>(LevelType::Tournament, Player(std::nullopt), 34);
    struct Case {
        const LevelBase* level;
        Rarity rarity;
        std::string score;
        const char* avatar;
    };
    for (const Case& c : std::vector<Case>{{nullptr, Rarity::Limited, "0", "AvatarLimited"},
                                           {&noUser, Rarity::Epic, "12", "AvatarEpic"},
                                           {&noName, Rarity::Common, "34", "AvatarCommon"},
                                           {&noName, Rarity::Practice, "34", "AvatarCommon"}}) {
        // A name left over from an earlier fill must be overwritten, not kept.
        row->usernameText->text = "someone";
        row->SetRankEntry(c.rarity, c.level, 0, false);
        EXPECT_EQ(row->usernameText->text, "Unknown") << c.score;
        EXPECT_EQ(row->scoreText->text, c.score);
        EXPECT_EQ(Avatar(*row), c.avatar);
    }
    // Without a level the panel still pads the score to six zeros, and the player's colour applies
    // all the same.
    panel->SetData(Rarity::Common, nullptr, 0, true);
    EXPECT_EQ(panel->usernameText->text, "Unknown");
    EXPECT_EQ(panel->scoreText->PlainText(), "000000");
    EXPECT_EQ(panel->outline->effectColor, panel->colorPlayer);
}

TEST_F(RankRowsTest, APictureIsDownloadedOntoTheRowAndARefilledRowNeverShowsTheOldOne) {
    bwtest::LoopbackHttpServer pictures;
    // The two pictures differ in width, and the width is how the test recognises a downloaded one.
    pictures.Answer("/bea.png", {200, bwtest::GreyPng(7), "image/png"});
    pictures.Answer("/cid.png", {200, bwtest::GreyPng(5), "image/png"});
    const auto withPicture = [&](const std::string& name) {
        return MakeLevel<TournamentLevel>(LevelType::Tournament,
                                          Player(name, pictures.BaseUrl() + name + ".png"), 1);
    };
    const auto width = [&] {
        return row->profilePicture->sprite ? row->profilePicture->sprite->width : 0.0f;
    };
    // Asks the server what has arrived, which shows that a download has begun before its picture
    // is on the row.
    const auto requested = [&](const std::string& target) {
        const auto received = pictures.Received();
        return std::ranges::any_of(received, [&](const auto& request) { return request.target == target; });
    };
    // Steps the world until the condition holds or the helper gives up. The condition is evaluated
    // once more for the result, so a timeout returns false.
    const auto stepUntil = [&](const std::function<bool()>& done) {
        bwtest::StepUntil([&] { _flow.test.Step(); }, done);
        return done();
    };
    const TournamentLevel bea = withPicture("bea");
    row->SetRankEntry(Rarity::Common, &bea, 0, false);
    EXPECT_EQ(Avatar(*row), "AvatarCommon") << "until it arrives";
    ASSERT_TRUE(stepUntil([&] { return width() == 7.0f; }));

    // Refilled with a player without a picture while the download of another one is on its way.
    const TournamentLevel cid = withPicture("cid");
    row->SetRankEntry(Rarity::Common, &cid, 1, false);
    // The refill must happen while this download is under way; without the wait it might not have
    // started, and nothing would be tested.
    ASSERT_TRUE(stepUntil([&] { return requested("/cid.png"); }));
    const TournamentLevel plain = Tournament("dan");
    row->SetRankEntry(Rarity::Limited, &plain, 2, false);
    EXPECT_EQ(Avatar(*row), "AvatarLimited");
    int frames = 0;
    // Lets a few hundred checks pass, so that the abandoned picture has time to arrive and would
    // be noticed if it replaced the avatar.
    stepUntil([&] { return ++frames > 200; });
    EXPECT_EQ(Avatar(*row), "AvatarLimited");
    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "Failed to load image"), 0)
        << "a player without a picture is not looked up";

    // A row that is not shown cannot start a download.
    row->gameObject().SetActive(false);
    // This level does have a picture, yet the row must fall back to the avatar of the new mode.
    row->SetRankEntry(Rarity::Epic, &bea, 0, false);
    EXPECT_EQ(Avatar(*row), "AvatarEpic");
}

// The scene only names its avatars. Looking the names up in the real assets folder catches a
// sprite that was renamed or removed.
TEST_F(RankRowsTest, TheDefaultAvatarsAreSpritesOfTheGamesCatalogue) {
    engine::SpriteCatalogue::UseFolder(std::filesystem::path(BW_SOURCE_DIR) / "assets");
    for (const RankDisplayBase* display :
         {static_cast<RankDisplayBase*>(row), static_cast<RankDisplayBase*>(panel)}) {
        for (const engine::SpritePtr& avatar :
             {display->defaultCommonAvatar, display->defaultLimitedAvatar, display->defaultEpicAvatar}) {
            // Fatal, because the next line dereferences the avatar.
            ASSERT_TRUE(avatar);
            const engine::SpritePtr found = engine::SpriteCatalogue::Find(avatar->name);
            EXPECT_TRUE(found && found->HasSize()) << avatar->name;
        }
    }
    EXPECT_NE(row->defaultCommonAvatar->name, row->defaultEpicAvatar->name);
}

TEST_F(RankRowsTest, TheContinueButtonEntersTheCompeteScreenOnce) {
    GameStateSO& compete = _flow.test.world().activeScene().AddAsset<GameStateSO>("ZarvoCompete");
    _flow.gameState.zarvoCompete = &compete;
    // The move is allowed in both directions: the click goes to compete, and the test then returns
    // to zarvoPlay for a second click.
    _flow.zarvoPlay->validNextStates.push_back(&compete);
    compete.validNextStates = {_flow.zarvoPlay};
    engine::GameObject& object = _flow.test.Create("Continue Button");
    // Switched off while the components are added, so that the continue button is enabled only
    // once the Button is there and has its starting value.
    object.SetActive(false);
    engine::Button& button = object.AddComponent<engine::Button>();
    // Starts as not clickable, so the check below proves that enabling turns it on.
    button.interactable = false;
    object.AddComponent<RankContinueButton>();
    object.SetActive(true);
    EXPECT_TRUE(button.interactable);

    button.onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), &compete);
    EXPECT_FALSE(button.interactable);
    GameState::SetState(_flow.zarvoPlay);
    // Invoking the event directly does not depend on the button being clickable, so only a removed
    // handler explains that the state stays.
    button.onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), _flow.zarvoPlay) << "its handler is gone";

    // Switching the object off and on makes the button clickable and attaches the handler again,
    // so one more entry is possible.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(button.interactable);
    button.onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), &compete);
}

} // namespace
} // namespace bw
