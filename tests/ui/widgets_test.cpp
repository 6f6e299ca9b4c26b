/*
 * Exercises small UI components on a headless canvas: scaling, toggles, the frame counter switch,
 * the debug console, layout, labels, links, masking, sprite cycling and scrolling. Many tests
 * build their component with Make, which applies the settings while the object is inactive and
 * then activates it, so start-up sees the finished configuration. After that they tap, step frames
 * or time, or change a shared variable, and read the result from the component or the log. Several
 * settings are process-wide, among them the application identity, the log output and the current
 * rarity, so tests reset the ones that matter to them.
 */
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/log_capture.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"
#include "ui/app_version_text_setter.hpp"
#include "ui/circle_layout_helper.hpp"
#include "ui/debug_console.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"
#include "ui/ref_image.hpp"
#include "ui/scroll_rect_to_top.hpp"
#include "ui/social_link_button.hpp"
#include "ui/text_sub_mesh_mask_injector.hpp"
#include "ui/toggle_button.hpp"
#include "ui/ui_fps_panel_activator.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bw {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class WidgetsTest : public engine::test::UiFixture {
protected:
    // The application's identity and its list of opened addresses are static, so they are reset
    // here to keep one test from affecting the next.
    ~WidgetsTest() override { engine::Application::Reset(); }

    // A component on a new widget object, set up by `configure` before it wakes.
    template <class T, class Widget = engine::Image, class Configure>
    T& Make(const std::string& name, Vector2 center, Configure configure) {
        Widget& widget = MakeWidget<Widget>(name, *canvas, center);
        // Inactive before the component is added, so its start-up waits until `configure` has run
        // and the object is activated again.
        widget.gameObject().SetActive(false);
        T& made = widget.gameObject().template AddComponent<T>();
        configure(made);
        widget.gameObject().SetActive(true);
        return made;
    }
    template <class T, class Widget = engine::Image>
    T& Make(const std::string& name, Vector2 center = {0, 0}) {
        return Make<T, Widget>(name, center, [](T&) {});
    }

    // Invokes the click event directly, so no frame or time passes between these taps; a test that
    // needs a pause steps the clock itself.
    static void TapTimes(engine::Button& button, int times) {
        for (int i = 0; i < times; ++i) {
            button.onClick.Invoke();
        }
    }
};

TEST_F(WidgetsTest, TheScalerShrinksNarrowScreensWithinItsLimits) {
    struct Case {
        int width, height;
        float minScale, scaleFactor, expected;
    };
    // Stands for a scale factor that is not a number, for which the last row expects the neutral
    // scale 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected scale is width / height / 0.5625, held between minScale and 1 and then
    // multiplied by scaleFactor. 1080x2340 gives 0.8205, or 0.7385 with the factor 0.9; 1080x3000
    // gives 0.64 and is raised to 0.8; 1536x2048 gives 1.33 and is cut to 1.
    for (const Case& row : {Case{1080, 2340, 0.8f, 1.0f, 1080.0f / 2340.0f / 0.5625f},
                            Case{1080, 2400, 0.8f, 1.0f, 0.8f}, Case{1536, 2048, 0.8f, 1.0f, 1.0f},
                            Case{1080, 1920, 0.8f, 1.0f, 1.0f}, Case{1080, 3000, 0.8f, 1.0f, 0.8f},
                            Case{1080, 2340, 0.5f, 0.9f, 1080.0f / 2340.0f / 0.5625f * 0.9f},
                            Case{1080, 2340, 0.5f, nan, 1.0f}}) {
        engine::Screen::SetSize(row.width, row.height);
        auto& scaler =
            Make<RectTransformMinMaxScaler>("Popup Body", {0, 0}, [&](RectTransformMinMaxScaler& made) {
                made.minScale = row.minScale;
                made.scaleFactor = row.scaleFactor;
            });
        const std::string label = std::to_string(row.width) + "x" + std::to_string(row.height);
        EXPECT_EQ(scaler.transform().localScale(), Vector3::one()) << "not before the end of the frame";
        Frame();
        EXPECT_NEAR(scaler.transform().localScale().x, row.expected, 1e-4) << label;
        EXPECT_EQ(scaler.transform().localScale().z, 1.0f);
        EXPECT_EQ(scaler.GetScale(), scaler.transform().localScale());
    }
    // Pins the computed ratio to a plain number, so the table's expression can be checked by eye.
    EXPECT_NEAR(1080.0f / 2340.0f / 0.5625f, 0.8205f, 1e-4);
}

TEST_F(WidgetsTest, TheScalerCanScaleItsChildrenAlone) {
    engine::Screen::SetSize(1080, 2400);
    auto& scaler = Make<RectTransformMinMaxScaler>("Panel", {0, 0}, [](RectTransformMinMaxScaler& made) {
        made.changeScaleOfChildrenOnly = true;
        // The children are created inside `configure`, so they exist before the scaler wakes.
        // "Card" has a layout rectangle and "Plain" has none, which decides whether a child is
        // scaled.
        MakeRect("Card", made, {0, 0}, {100, 100});
        GameObject::Create("Plain", &made.transform());
    });
    Frame();
    EXPECT_EQ(scaler.transform().localScale(), Vector3::one());
    EXPECT_NEAR(scaler.transform().GetChild(0)->localScale().x, 0.8f, 1e-4);
    EXPECT_EQ(scaler.transform().GetChild(1)->localScale(), Vector3::one()) << "no layout rectangle";
}

TEST_F(WidgetsTest, AColourToggleFlipsItsVariableAndNeverChangesTheSprite) {
    const engine::SpriteSheet& icons = engine::SpriteSheet::InlineIcons();
    BoolVar isMusic;
    isMusic.v(true);
    std::vector<std::string> events;
    auto& toggle = Make<ToggleButton, engine::Button>("Music Toggle", {0, 0}, [&](ToggleButton& made) {
        made.value = &isMusic;
        made.changingType = ToggleButton::Change::Color;
        made.changingColorImage = made.GetComponent<engine::Image>();
        // The same image serves for colour and sprite, so an unwanted sprite change would show on
        // the image the test reads.
        made.changingSpriteImage = made.GetComponent<engine::Image>();
        // "Gem" is neither the on nor the off sprite, so any swap by the toggle would be noticed.
        made.changingSpriteImage->sprite = icons.Find("Gem");
        made.onSprite = icons.Find("Zip");
        made.offSprite = icons.Find("EpicLife");
        made.onColor = engine::Color(0, 1, 0, 1);
        made.offColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
        made.onEvents.AddListener(SceneEvent<>::Target([&] { events.push_back("on"); }));
        made.offEvents.AddListener(SceneEvent<>::Target([&] { events.push_back("off"); }));
    });
    engine::Image& image = *toggle.GetComponent<engine::Image>();
    EXPECT_EQ(image.color, engine::Color(0, 1, 0, 1)) << "shown at creation";
    Tap({0, 0});
    EXPECT_FALSE(isMusic.v());
    EXPECT_EQ(image.color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    // Set from outside rather than by a tap: the toggle follows its variable whoever changes it.
    isMusic.v(true);
    EXPECT_EQ(image.color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(image.sprite, icons.Find("Gem")) << "a colour toggle keeps its sprite";
    // Two entries only: showing the initial value ran no event, while the tap and the outside
    // change ran one each.
    EXPECT_EQ(events, (std::vector<std::string>{"off", "on"}));

    // The new mode takes effect at the next change; the tap turns the variable off, which brings
    // in the off sprite.
    toggle.changingType = ToggleButton::Change::Both;
    Tap({0, 0});
    EXPECT_EQ(image.sprite, icons.Find("EpicLife"));
}

TEST_F(WidgetsTest, SixTapsEachWithinASecondToggleTheFrameCounter) {
    BoolVar active;
    auto& activator = Make<UIFPSPanelActivator, engine::Button>(
        "FPS Activator", {0, 0}, [&](UIFPSPanelActivator& made) { made.isFPSPanelActive = &active; });
    engine::Button& button = *activator.GetComponent<engine::Button>();
    TapTimes(button, 5);
    // Longer than the one second allowed between taps, so the next tap starts a new count at one
    // instead of being the sixth.
    headless.StepRealSeconds(1.1);
    TapTimes(button, 1);
    EXPECT_FALSE(active.v()) << "five, a pause, one more";

    TapTimes(button, 4);
    // Just inside the limit: the count stands at five, and the next tap makes it six.
    headless.StepRealSeconds(0.9);
    TapTimes(button, 1);
    EXPECT_TRUE(active.v()) << "the count starts over after the pause: one + four + one";
    // The count began again after the toggle. These six taps spread over three seconds, so only
    // the gap between neighbours matters, not the total time.
    for (int i = 0; i < 6; ++i) {
        headless.StepRealSeconds(0.5);
        TapTimes(button, 1);
    }
    EXPECT_FALSE(active.v()) << "slow taps still count while each is within a second";
}

TEST_F(WidgetsTest, TheConsoleColoursLinesByLevelAndKeepsTheNewestCharacters) {
    GameObject& object = GameObject::Create("Console", &canvas->transform());
    // Kept inactive until `debugText` is set, so the console has its label when it is enabled.
    object.SetActive(false);
    engine::Text& label = object.AddComponent<engine::Text>();
    DebugConsole& console = object.AddComponent<DebugConsole>();
    console.debugText = &label;
    object.SetActive(true);
    // The switch is static, so it is turned back on at the end; the messages still reach the
    // console meanwhile.
    engine::Log::SetStderrEnabled(false);
    engine::Log::Message("hello");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    EXPECT_EQ(label.text,
              "<color=white>hello</color>\n<color=yellow>careful</color>\n<color=red>broken</color>\n");

    console.maxLength = 10;
    engine::Log::Message("0123456789abcdef");
    // Exactly ten characters remain: "f", the eight of "</color>" and the line break. The cut
    // counts raw characters and may fall inside a coloured line.
    EXPECT_EQ(label.text, "f</color>\n");
    object.SetActive(false);
    engine::Log::Message("while disabled");
    EXPECT_EQ(label.text, "f</color>\n");
    engine::Log::SetStderrEnabled(true);
}

TEST_F(WidgetsTest, TheCircleLayoutPlacesFourDotsClockwiseFromTheTop) {
    auto& circle = Make<CircleLayoutHelper>("Dots", {0, 0}, [](CircleLayoutHelper& made) {
        made.radius = 65;
        made.dotSize = 20;
        for (const char* name : {"A", "B", "C", "D"}) {
            // The dots start at 5x5, so the 20x20 checked below can only come from `dotSize`.
            MakeRect(name, made, {0, 0}, {5, 5});
        }
    });
    // Child order sets the place on the circle: four dots are a quarter turn apart, starting at
    // the top with the full radius of 65.
    const std::vector<Vector3> expected{{0, 65, 0}, {65, 0, 0}, {0, -65, 0}, {-65, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        engine::Transform& dot = *circle.transform().GetChild(i);
        // Compared with a tolerance, as positions worked out from angles may miss zero by a
        // rounding error.
        EXPECT_NEAR(dot.localPosition().x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(dot.localPosition().y, expected[i].y, 1e-4) << i;
        EXPECT_EQ(dot.gameObject().GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(20, 20));
    }
}

TEST_F(WidgetsTest, TheVersionLabelJoinsTheAppAndBuildVersions) {
    engine::Application::SetIdentity("com.zarvo.breezeway", "1.4.2");
    VersionData version;
    version.buildVersion = "b57";
    auto& setter = Make<AppVersionTextSetter, engine::Text>(
        "Version Text", {0, 0}, [&](AppVersionTextSetter& made) { made.versionData = &version; });
    Frame();
    EXPECT_EQ(setter.GetComponent<engine::Text>()->text, "v1.4.2 - b57");

    // Capturing starts after the first label is finished, so the single error belongs to the label
    // without version data.
    engine::LogCapture log;
    Make<AppVersionTextSetter, engine::Text>("Unset Version", {0, 200});
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AppVersionTextSetter"), 1);
}

TEST_F(WidgetsTest, SocialButtonsOpenTheirPagesInTheBrowser) {
    SocialsManagerSO socials;
    socials.twitterName = "breezeway";
    socials.discordInviteLink = "https://discord.gg/breezeway";
    socials.guideLink = "https://zarvo.example/guide";
    // The second value is the button's x position; the buttons stand 300 apart so that each tap
    // below hits just one.
    const std::vector<std::pair<SocialLinkButton::Link, float>> buttons{
        {SocialLinkButton::Link::Twitter, -300},
        {SocialLinkButton::Link::Discord, 0},
        {SocialLinkButton::Link::Zarvo, 300}};
    for (const auto& [link, x] : buttons) {
        Make<SocialLinkButton, engine::Button>("Link", {x, 0}, [&](SocialLinkButton& made) {
            made.socials = &socials;
            made.link = link;
        });
    }
    Tap({-300, 0});
    Tap({0, 0});
    Tap({300, 0});
    EXPECT_EQ(engine::Application::Backend().openedUrls,
              (std::vector<std::string>{"https://twitter.com/breezeway", "https://discord.gg/breezeway",
                                        "https://zarvo.example/guide"}));

    engine::LogCapture log;
    // The buttons hold a pointer to `socials`, so clearing the link here reaches the button that
    // already exists.
    socials.guideLink.clear();
    Tap({300, 0});
    EXPECT_EQ(engine::Application::Backend().openedUrls.size(), 3u) << "no empty page";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "guideLink"), 1);
}

TEST_F(WidgetsTest, TheMaskInjectorMarksTheLabelAndItsInlinePiecesForSoftClipping) {
    auto& injector =
        Make<TextSubMeshMaskInjector, engine::Text>("Entry Body", {0, 0}, [](TextSubMeshMaskInjector& made) {
            MakeWidget<engine::Image>("Inline Sprite", made, {0, 0});
            // Nested one level below the inline sprite, to show that marking stops at the direct
            // children.
            GameObject& deeper =
                GameObject::Create("Deeper", &made.transform().GetChild(0)->gameObject().transform());
            deeper.AddComponent<engine::Image>();
        });
    EXPECT_TRUE(injector.GetComponent<engine::Text>()->softMasked);
    engine::Transform& inlineSprite = *injector.transform().GetChild(0);
    EXPECT_TRUE(inlineSprite.gameObject().GetComponent<engine::Image>()->softMasked);
    EXPECT_FALSE(inlineSprite.GetChild(0)->gameObject().GetComponent<engine::Image>()->softMasked)
        << "direct children only";
}

TEST_F(WidgetsTest, TheReferenceImageHidesInTheGameAndCyclesItsSprites) {
    const engine::SpriteSheet& icons = engine::SpriteSheet::InlineIcons();
    auto& ref = Make<RefImage>("Reference", {0, 0}, [&](RefImage& made) {
        made.sprites = {icons.Find("Zip"), icons.Find("Gem"), icons.Find("EpicLife")};
        made.alpha = 0.3f;
        made.GetComponent<engine::Image>()->sprite = icons.Find("Zip");
    });
    // Waking the component switches its own object off; the calls below work on it while it is
    // inactive.
    EXPECT_FALSE(ref.gameObject().activeSelf());
    engine::Image& image = *ref.GetComponent<engine::Image>();
    // From "Zip" at index 0 this wraps back to "EpicLife" at index 2. The two steps forward then
    // pass "Zip" again and end at "Gem".
    ref.PreviousSprite();
    EXPECT_EQ(image.sprite, icons.Find("EpicLife")) << "wraps at the start";
    ref.NextSprite();
    ref.NextSprite();
    EXPECT_EQ(image.sprite, icons.Find("Gem"));
    ref.SetAlpha();
    EXPECT_FLOAT_EQ(image.color.a, 0.3f);
    // This sprite is not in `sprites`, so there is no index to step from and the image must stay
    // as it is.
    image.sprite = icons.Find("LimitedLife");
    ref.NextSprite();
    EXPECT_EQ(image.sprite, icons.Find("LimitedLife")) << "not in the list: left alone";
}

TEST_F(WidgetsTest, TheScrollViewGoesBackToTheTopAndLocksInTheBlockedMode) {
    // The current rarity is global, so it is reset first; the check for Practice below depends on
    // it.
    ZarvoRarity::Reset();
    engine::RectTransform& view = MakeRect("List", *canvas, {0, 0}, {300, 400});
    view.gameObject().SetActive(false);
    view.gameObject().AddComponent<engine::Image>();
    engine::RectTransform& content = MakeRect("Content", view, {0, 0}, {300, 1000});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // The content is 1000 high in a view of 400, leaving 600 to scroll: an offset of 300 is
    // halfway and 600 is the bottom.
    content.SetSizeDelta({0, 1000});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    auto& toTop = view.gameObject().AddComponent<ScrollRectToTop>();
    toTop.onRarityChange = true;
    toTop.blockScrollingOnRarity = true;
    toTop.blockedRarity = Rarity::Practice;
    // Scrolled away before activation, so the position 1 checked below shows that enabling moved
    // the list to the top.
    content.SetAnchoredPosition({0, 300});
    view.gameObject().SetActive(true);
    EXPECT_FALSE(scroll.enabled()) << "Practice is current";
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    content.SetAnchoredPosition({0, 300});
    ZarvoRarity::SetCurrent(Rarity::Epic);
    EXPECT_TRUE(scroll.enabled());
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    content.SetAnchoredPosition({0, 600});
    Frame(); // the first frame brings it back up too
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    // Set again without a frame in between, because the first frame has already made its one
    // return to the top and the animation needs to start from the bottom.
    content.SetAnchoredPosition({0, 600});
    ASSERT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    toTop.AnimToTop(0.5f);
    // Half of the 0.5 second animation, so the list must be somewhere between the ends; the next
    // 0.3 seconds carry it past the finish.
    headless.StepSeconds(0.25);
    EXPECT_GT(scroll.verticalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1.0f);
    headless.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    view.gameObject().SetActive(false);
    // Practice is the blocked rarity and would lock the list if the component were still
    // listening.
    ZarvoRarity::SetCurrent(Rarity::Practice);
    EXPECT_TRUE(scroll.enabled()) << "not listening while disabled";
}

} // namespace
} // namespace bw
