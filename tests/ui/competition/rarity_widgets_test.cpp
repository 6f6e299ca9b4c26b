/*
 * Checks the widgets that change or show the current game mode, which ZarvoRarity holds for the
 * whole process. Arrow buttons write the mode; icon, name, life label and camera targets react to
 * the change as it is made. Widgets are built on inactive objects, given their settings and then
 * activated, because enabling them makes them read the mode and their settings. Each fixture puts
 * an in-memory preference store in place and resets the mode, so no choice passes from one test to
 * the next. One test loads the same widgets from a scene file instead of building them.
 */
#include "flow/register_flow_types.hpp"
#include "platform/engine/render/virtual_camera.hpp"
#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/log_capture.hpp"
#include "sdk/competition/register_competition_types.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/flow/flow_world.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"
#include "ui/competition/button_mode_change.hpp"
#include "ui/competition/register_competition_ui_types.hpp"
#include "ui/competition/sprite_rarity_listener.hpp"
#include "ui/competition/text_rarity_listener.hpp"
#include "ui/competition/ui_use_life_alert_text.hpp"
#include "ui/competition/vcam_switch_target.hpp"

#include <string>
#include <vector>

namespace bw {
namespace {

using engine::Vector2;

constexpr const char* LIMITED_LIFE = "<size=40><sprite=2></size> Use 1";
constexpr const char* EPIC_LIFE = "<size=40><sprite=3></size> Use 1";

// The rarity widgets on a touch screen, the mode starting in Practice as in a fresh process.
class RarityWidgetsTest : public engine::test::UiFixture {
protected:
    // The store is set before the reset, so that whatever the mode reads or writes goes to memory.
    RarityWidgetsTest() {
        engine::PlayerPrefs::SetStore(&_store);
        ZarvoRarity::Reset();
    }
    // The store is a member and dies with the fixture, so the global pointer to it is cleared
    // first; the destructor body runs before members are destroyed.
    ~RarityWidgetsTest() override { engine::PlayerPrefs::SetStore(nullptr); }

    // Returns an arrow that is already active. It is inactive while isLeft is set, so the
    // component is first enabled with its direction known.
    engine::Button& MakeArrow(std::string name, Vector2 center, bool left) {
        engine::Button& button = MakeWidget<engine::Button>(std::move(name), *canvas, center);
        button.gameObject().SetActive(false);
        button.gameObject().AddComponent<ButtonModeChange>().isLeft = left;
        button.gameObject().SetActive(true);
        return button;
    }

    // A label on an object made inactive, so its components are set before they first run.
    template <class Listener>
    Listener& MakeLabel(std::string name) {
        // Unlike MakeArrow, this leaves the object inactive: the caller fills in the listener's
        // settings and activates it. The text "Play" is a start value that a listener has to
        // replace.
        engine::GameObject& object = engine::GameObject::Create(std::move(name), &canvas->transform());
        object.SetActive(false);
        object.AddComponent<engine::Text>().text = "Play";
        return object.AddComponent<Listener>();
    }

    static constexpr Vector2 LEFT{-300, 0};
    static constexpr Vector2 RIGHT{300, 0};

    engine::KeyValueStore _store; // in memory
};

TEST_F(RarityWidgetsTest, ArrowsCycleThePaidModesAndNeverSelectPractice) {
    MakeArrow("Left Arrow", LEFT, true);
    engine::Button& right = MakeArrow("Right Arrow", RIGHT, false);
    struct Case {
        Rarity from;
        Vector2 tap;
        Rarity to;
    };
    // Common, Limited and Epic form a ring and Practice lies outside it. From Practice the right
    // arrow enters at Common and the left one at Epic, and no step leads back.
    const std::vector<Case> cases{
        {Rarity::Practice, RIGHT, Rarity::Common}, {Rarity::Practice, LEFT, Rarity::Epic},
        {Rarity::Common, RIGHT, Rarity::Limited},  {Rarity::Limited, RIGHT, Rarity::Epic},
        {Rarity::Epic, RIGHT, Rarity::Common},     {Rarity::Common, LEFT, Rarity::Epic},
        {Rarity::Epic, LEFT, Rarity::Limited},     {Rarity::Limited, LEFT, Rarity::Common},
    };
    for (const Case& row : cases) {
        // Sets the start of each case directly, so a wrong step in one case does not spoil the
        // next.
        ZarvoRarity::SetCurrent(row.from);
        Tap(row.tap);
        EXPECT_EQ(ZarvoRarity::Current(), row.to)
            << MemberName(row.from) << (row.tap.x < 0 ? " left" : " right");
    }

    // A disabled arrow has let go of its button: enabled again, it clicks once, not twice.
    right.gameObject().SetActive(false);
    // The last case left the mode at Common, and a click on the disabled arrow must not move it.
    // After enabling, one tap gives Limited; a handler attached twice would go on to Epic.
    right.onClick.Invoke();
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Common);
    right.gameObject().SetActive(true);
    Tap(RIGHT);
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Limited);
}

TEST_F(RarityWidgetsTest, ListenersShowTheirModesLookAndTheLifeLabelOnlyForLimitedAndEpic) {
    const engine::SpriteSheet& icons = engine::SpriteSheet::InlineIcons();
    engine::GameObject& iconObject = engine::GameObject::Create("Mode Icon", &canvas->transform());
    iconObject.SetActive(false);
    engine::Image& icon = iconObject.AddComponent<engine::Image>();
    SpriteRarityListener& sprites = iconObject.AddComponent<SpriteRarityListener>();
    sprites.practiceSprite = icons.Find("Zip");
    sprites.commonSprite = icons.Find("Gem");
    sprites.limitedSprite = icons.Find("LimitedLife");
    sprites.epicSprite = icons.Find("EpicLife");
    TextRarityListener& texts = MakeLabel<TextRarityListener>("Mode Name");
    texts.practiceStr = "PRACTICE";
    texts.commonStr = "COMMON";
    texts.limitedStr = "LIMITED";
    texts.epicStr = "EPIC";
    UIUseLifeAlertText& life = MakeLabel<UIUseLifeAlertText>("Life Cost");

    // The first frame shows the mode already current.
    ZarvoRarity::SetCurrent(Rarity::Epic);
    for (engine::Component* listener : std::vector<engine::Component*>{&sprites, &texts, &life}) {
        listener->gameObject().SetActive(true);
    }
    Frame();
    engine::Text& name = *texts.GetComponent<engine::Text>();
    engine::Text& cost = *life.GetComponent<engine::Text>();
    EXPECT_EQ(icon.sprite, icons.Find("EpicLife"));
    EXPECT_EQ(name.text, "EPIC");
    EXPECT_EQ(cost.text, EPIC_LIFE);

    struct Case {
        Rarity mode;
        const char* sprite;
        const char* name;
        const char* cost; // Common and Practice keep the label's text
    };
    // The order matters for the life label, which keeps its last text in the modes without a cost.
    // Common follows Epic and keeps the Epic text; Practice follows Limited and keeps that one.
    // The repeated Practice row checks that setting the same mode again alters nothing, and the
    // value 9, outside the named modes, gets the Practice look.
    const std::vector<Case> cases{
        {Rarity::Common, "Gem", "COMMON", EPIC_LIFE},
        {Rarity::Limited, "LimitedLife", "LIMITED", LIMITED_LIFE},
        {Rarity::Practice, "Zip", "PRACTICE", LIMITED_LIFE},
        {Rarity::Practice, "Zip", "PRACTICE", LIMITED_LIFE},
        {Rarity::Epic, "EpicLife", "EPIC", EPIC_LIFE},
        {static_cast<Rarity>(9), "Zip", "PRACTICE", EPIC_LIFE},
    };
    for (const Case& row : cases) {
        // No frame runs between the change and the checks, so the listeners must have reacted
        // inside this call.
        ZarvoRarity::SetCurrent(row.mode);
        EXPECT_EQ(icon.sprite, icons.Find(row.sprite)) << static_cast<int>(row.mode);
        EXPECT_EQ(name.text, row.name) << static_cast<int>(row.mode);
        EXPECT_EQ(cost.text, row.cost) << static_cast<int>(row.mode);
    }

    // Disabled, the listeners stop following; the life label follows on while it exists. Enabled again
    // (a panel shown after the mode changed behind it), all catch up at once.
    for (engine::Component* listener : std::vector<engine::Component*>{&sprites, &texts, &life}) {
        listener->gameObject().SetActive(false);
    }
    // The last case left the Practice look and the Epic cost. Icon and name stay that way, while
    // the life label turns to Limited although its object is inactive.
    ZarvoRarity::SetCurrent(Rarity::Limited);
    EXPECT_EQ(icon.sprite, icons.Find("Zip"));
    EXPECT_EQ(name.text, "PRACTICE");
    EXPECT_EQ(cost.text, LIMITED_LIFE);
    for (engine::Component* listener : std::vector<engine::Component*>{&sprites, &texts, &life}) {
        listener->gameObject().SetActive(true);
    }
    EXPECT_EQ(icon.sprite, icons.Find("LimitedLife"));
    EXPECT_EQ(name.text, "LIMITED");
    EXPECT_EQ(cost.text, LIMITED_LIFE);
}

// The scene holds the widgets; the fixture brings the event system that turns taps into clicks.
TEST_F(RarityWidgetsTest, AScenePlacesTheModeServiceAndItsWidgetsWithTheirSettings) {
    // The types are registered before the load, since the scene file names the components that the
    // loader has to create.
    engine::RegisterEngineTypes();
    RegisterFlowTypes();
    RegisterCompetitionTypes();
    RegisterCompetitionUiTypes();
    engine::Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
    ASSERT_TRUE(engine::Scenes().LoadInto(headless.world().activeScene(), "scenes/mode_screen.json"))
        << ::testing::PrintToString(engine::Scenes().problems());
    Frame();
    const auto text = [](const char* path) {
        return engine::GameObject::Find(path)->GetComponent<engine::Text>()->text;
    };
    // Icon and camera are looked up once and kept, because the taps change their contents and not
    // the objects. Texts are looked up by path at each check.
    const engine::Image& icon = *engine::GameObject::Find("Canvas/Mode Icon")->GetComponent<engine::Image>();
    const engine::VirtualCamera& camera =
        *engine::GameObject::Find("Avatar Cam")->GetComponent<engine::VirtualCamera>();
    EXPECT_EQ(text("Canvas/Mode Name"), "PRACTICE");
    EXPECT_EQ(icon.sprite, engine::SpriteSheet::InlineIcons().Find("Zip"));

    // The scene's arrows lie at the same points as the fixture's. From Practice, left gives Epic;
    // two taps to the right then pass Common and end at Limited.
    Tap(LEFT);
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Epic);
    EXPECT_EQ(text("Canvas/Mode Name"), "EPIC");
    EXPECT_EQ(text("Canvas/Life Cost"), EPIC_LIFE);
    EXPECT_EQ(icon.sprite, engine::SpriteSheet::InlineIcons().Find("EpicLife"));
    EXPECT_EQ(camera.follow.get(), &engine::GameObject::Find("Epic Stand")->transform());
    Tap(RIGHT);
    Tap(RIGHT);
    EXPECT_EQ(ZarvoRarity::Current(), Rarity::Limited);
    EXPECT_EQ(text("Canvas/Mode Name"), "LIMITED");
    EXPECT_EQ(camera.follow.get(), &engine::GameObject::Find("Limited Stand")->transform());
}

// Cameras following one target per mode, in a world whose home state is current.
class VCamSwitchTargetTest : public ::testing::Test {
protected:
    // EnterEntryState comes before any camera is made, because a camera compares its own state
    // with the current one when it is enabled.
    VCamSwitchTargetTest() {
        engine::PlayerPrefs::SetStore(&_store);
        ZarvoRarity::Reset();
        _flow.EnterEntryState();
        for (const char* name : {"Stand 0", "Stand 1", "Stand 2", "Stand 3"}) {
            _stands.push_back(&_flow.test.Create(name).transform());
        }
    }
    ~VCamSwitchTargetTest() override { engine::PlayerPrefs::SetStore(nullptr); }

    // A camera with the first `count` stands, made inactive so that its settings are in place first.
    VCamSwitchTarget& MakeCamera(int count, bool isClaimView, GameStateSO* state) {
        engine::GameObject& object = _flow.test.Create(isClaimView ? "Claim Cam" : "Avatar Cam");
        object.SetActive(false);
        object.AddComponent<engine::VirtualCamera>();
        VCamSwitchTarget& camera = object.AddComponent<VCamSwitchTarget>();
        camera.targets.assign(_stands.begin(), _stands.begin() + count);
        camera.isClaimView = isClaimView;
        camera.state = state;
        return camera;
    }
    // Null while the camera follows nothing, which tests use to tell "not yet turned" from "turned
    // to the first stand".
    static engine::Transform* Followed(const VCamSwitchTarget& camera) {
        return camera.GetComponent<engine::VirtualCamera>()->follow.get();
    }

    // Declared before the world and therefore destroyed after it.
    engine::KeyValueStore _store; // in memory
    FlowWorld _flow;
    std::vector<engine::Transform*> _stands;
};

TEST_F(VCamSwitchTargetTest, FollowsTheTargetOfTheModeAndWarnsForAModeWithoutOne) {
    VCamSwitchTarget& normal = MakeCamera(3, false, _flow.zarvoPlay);
    VCamSwitchTarget& claim = MakeCamera(4, true, _flow.zarvoPlay);
    ZarvoRarity::SetCurrent(Rarity::Epic);
    // Enabled in its state, a camera turns to the mode at once, before its first frame.
    normal.gameObject().SetActive(true);
    claim.gameObject().SetActive(true);
    // The same mode has different indices in the two views. The normal list starts at Common, so
    // Epic is index 2; the claim list starts at Practice, so Epic is index 3.
    EXPECT_EQ(Followed(normal), _stands[2]);
    EXPECT_EQ(Followed(claim), _stands[3]);

    // Capturing starts after both cameras are enabled, so the single warning counted at the end
    // comes from the mode changes. It belongs to the normal camera; the claim camera has a target
    // for Practice.
    engine::LogCapture logs;
    ZarvoRarity::SetCurrent(Rarity::Practice);
    EXPECT_TRUE(logs.Contains("Invalid target for rarity Practice, (Avatar Cam)"));
    EXPECT_EQ(Followed(normal), _stands[2]) << "no target for Practice: the camera stays";
    EXPECT_EQ(Followed(claim), _stands[0]);
    ZarvoRarity::SetCurrent(Rarity::Common);
    EXPECT_EQ(Followed(normal), _stands[0]);
    EXPECT_EQ(Followed(claim), _stands[1]);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Invalid target"), 1);
}

TEST_F(VCamSwitchTargetTest, OutsideItsStateItWaitsForItsFirstFrame) {
    // The shop state is not the current one, so enabling leaves the target empty and the first
    // frame sets it: Limited is index 1 in the normal list.
    VCamSwitchTarget& camera = MakeCamera(3, false, _flow.zarvoShop);
    ZarvoRarity::SetCurrent(Rarity::Limited);
    camera.gameObject().SetActive(true);
    EXPECT_EQ(Followed(camera), nullptr);
    _flow.test.Step();
    EXPECT_EQ(Followed(camera), _stands[1]);
}

TEST_F(VCamSwitchTargetTest, SwitchTargetStepsThroughTheListAndWrapsAround) {
    VCamSwitchTarget& camera = MakeCamera(3, false, _flow.zarvoShop);
    camera.gameObject().SetActive(true);
    camera.SwitchTarget(); // follows none of them: the first
    EXPECT_EQ(Followed(camera), _stands[0]);
    // Puts the camera on the last of its three targets by hand, so the next step has to wrap to
    // index 0.
    camera.GetComponent<engine::VirtualCamera>()->follow = _stands[2];
    camera.SwitchTarget();
    EXPECT_EQ(Followed(camera), _stands[0]);
    camera.SwitchTarget();
    EXPECT_EQ(Followed(camera), _stands[1]);

    // With an empty list there is no index to step or wrap to, and the call must leave the camera
    // without a target.
    VCamSwitchTarget& empty = MakeCamera(0, true, _flow.zarvoShop);
    empty.gameObject().SetActive(true);
    empty.SwitchTarget();
    EXPECT_EQ(Followed(empty), nullptr) << "no list, no target";
}

} // namespace
} // namespace bw
