/*
 * Draws a small user interface in a real window and checks the picture by the share of matching
 * colours in chosen pixel boxes. ArtScene places panels, buttons, labels and a scrolling list at
 * fixed spots, the test presses one button, and CaptureWindow returns the last frame. Widgets are
 * placed from the window's top left with negative y going down, whereas Pixels counts y downwards
 * as positive. The colours tell the widgets apart, so a change of position, size or tint in the
 * scene needs the matching boxes and colour limits changed too.
 */
#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/run_windowed.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/outline.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using desktop_test::AddWidget;
using desktop_test::HueNear;
using desktop_test::Region;
using desktop_test::Rgb;
using desktop_test::ShareOf;
using engine::Color;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 420;
// The panels' colour (1, 0.55, 0.1) has the hue 60 x 0.45 / 0.9 = 30.
constexpr float PANEL_HUE = 30.0f;
constexpr float BUTTON_HUE = 120.0f;
// The labels' colour (1, 0.85, 0) has the hue 51, well within the tolerance of 12 used below.
constexpr float LABEL_HUE = 50.0f;

// A part of the window in pixels from its top left.
Region Pixels(float left, float top, float right, float bottom) {
    return {left / WIDTH, top / HEIGHT, right / WIDTH, bottom / HEIGHT};
}

std::function<bool(Rgb)> BrightGreen() {
    // The buttons' tint is about (77, 204, 77) in bytes, which passes. Green above 170 here and at
    // most 160 in DarkGreen means no pixel counts as both.
    return [](Rgb c) { return c.g > 170 && c.r < 150 && c.b < 150; };
}

std::function<bool(Rgb)> DarkGreen() {
    return [](Rgb c) { return c.g > 90 && c.g <= 160 && c.r < 100 && c.b < 100; };
}

std::function<bool(Rgb)> BrightCyan() {
    return [](Rgb c) { return c.g > 200 && c.b > 200 && c.r < 120; };
}

// One unit is one pixel: sprites drawn at two pixels a unit show at half their pixel size.
class ArtScene {
public:
    ArtScene() {
        // The folder must be set before Sliced looks up its sprites by name.
        engine::SpriteCatalogue::UseFolder(std::filesystem::path(BW_SOURCE_DIR) / "assets");
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::EventSystem>();
        // Covers the whole window in dark blue, whose hue of about 232 matches neither the panels
        // nor the labels.
        AddWidget(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {WIDTH, HEIGHT})
            .gameObject()
            .AddComponent<engine::Image>()
            .color = Color(0.1f, 0.12f, 0.25f);
        // x 20..260, y 30..150 from the top left; its corners are 20 units round.
        Sliced(root, "Panel", {140, -90}, {240, 120}, Color(1.0f, 0.55f, 0.1f));
        // Smaller than its two borders both ways: x 285..315, y 30..50.
        Sliced(root, "Panel", {300, -40}, {30, 20}, Color(1.0f, 0.55f, 0.1f));
        // Two buttons x 30..190 and 220..380, y 200..260; the second is held down.
        Sliced(root, "Button", {110, -230}, {160, 60}, Color(0.3f, 0.8f, 0.3f));
        pressed = &Sliced(root, "Button", {300, -230}, {160, 60}, Color(0.3f, 0.8f, 0.3f));
        // x 415..455, y 215..245, outlined 4 units round in magenta.
        auto& outline = Sliced(root, "Panel", {435, -230}, {40, 30}, Color(1.0f, 0.55f, 0.1f))
                            .gameObject()
                            .AddComponent<engine::Outline>();
        outline.effectColor = Color(1.0f, 0.0f, 1.0f);
        outline.effectDistance = {4.0f, -4.0f};
        // Only the second button gets a Button component; the first is a plain image and shows the
        // unpressed look in the same picture.
        auto& button = pressed->gameObject().AddComponent<engine::Button>();
        button.transition = engine::Selectable::Transition::SpriteSwap;
        engine::ParseSettingName("ButtonPressed", button.pressedSprite);
        display = &Label(root, "Display", {110, -340}, engine::Text::Font::Display);
        body = &Label(root, "Body", {330, -340}, engine::Text::Font::Body);
        // A list x 360..480, y 40..160 whose rows fade out at its edges.
        engine::RectTransform& list = AddWidget(root, "List", {0.0f, 1.0f}, {420, -100}, {120, 120});
        // Three times the list's height, so its own ends lie far outside the list and the fading
        // seen at the list's edges cannot come from them. Unmasked it would reach down to y 280,
        // across the outlined panel.
        engine::RectTransform& content =
            AddWidget(list.gameObject(), "Content", {0.5f, 0.5f}, {0, 0}, {120, 360});
        auto& rows = content.gameObject().AddComponent<engine::Image>();
        // About (51, 230, 255) in bytes. Half faded over the backdrop's green of 31, the green
        // becomes about 130, inside the 70 to 180 the last check accepts.
        rows.color = Color(0.2f, 0.9f, 1.0f);
        rows.softMasked = true;
        list.gameObject().AddComponent<engine::ScrollRect>().content = &content;
    }

    // The centre is an offset from the parent's top left: (140, -90) with size 240 x 120 covers x
    // 140 - 120 to 140 + 120 and y 30 to 150 downwards.
    static engine::Image& Sliced(engine::GameObject& parent, const char* sprite, engine::Vector2 center,
                                 engine::Vector2 size, Color color) {
        auto& image =
            AddWidget(parent, sprite, {0.0f, 1.0f}, center, size).gameObject().AddComponent<engine::Image>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The next check therefore tests the sprite for null before asking its
        // size.
        EXPECT_TRUE(engine::ParseSettingName(sprite, image.sprite));
        EXPECT_TRUE(image.sprite && image.sprite->HasSize()) << sprite << " is in the catalogue";
        image.type = engine::Image::Type::Sliced;
        image.color = color;
        return image;
    }

    static engine::RectTransform& Label(engine::GameObject& parent, const char* name, engine::Vector2 center,
                                        engine::Text::Font font) {
        // Both labels share size, text and font size, so a difference in their drawn width comes
        // from the font.
        engine::RectTransform& area = AddWidget(parent, name, {0.0f, 1.0f}, center, {200, 70});
        auto& text = area.gameObject().AddComponent<engine::Text>();
        text.text = "Play";
        text.font = font;
        text.fontSize = 48;
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = Color(1.0f, 0.85f, 0.0f);
        return area;
    }

    engine::Image* pressed = nullptr;
    engine::RectTransform* display = nullptr;
    engine::RectTransform* body = nullptr;
};

// How many columns of a region hold at least one pixel that matches.
int InkColumns(const engine::Texture2D& picture, const Region& region,
               const std::function<bool(Rgb)>& match) {
    int columns = 0;
    // Steps through one-pixel columns. Gaps between letters do not count, so the result is the
    // inked width rather than the distance from the first to the last letter.
    for (int x = static_cast<int>(region.left * WIDTH); x < static_cast<int>(region.right * WIDTH); ++x) {
        const Region column{static_cast<float>(x) / WIDTH, region.top, static_cast<float>(x + 1) / WIDTH,
                            region.bottom};
        columns += ShareOf(picture, column, match) > 0.0f ? 1 : 0;
    }
    return columns;
}

TEST(UiArtWindow, SlicedPanelsKeepRoundCornersButtonsShowTheirPressedSpriteAndTitlesTheirFace) {
    BW_TEST_NEEDS_DISPLAY();
    engine::TestWorld world;
    ArtScene scene;
    desktop::RunOptions options;
    // Must equal the size the scene is laid out for, or the pixel boxes miss their widgets.
    options.backend.window.width = WIDTH;
    options.backend.window.height = HEIGHT;
    options.frames = 3;
    // Touch positions count y from the bottom, hence HEIGHT - 230 = 190 for a button 230 below the
    // top. No end of the touch is sent, so the button stays held.
    options.start = [&] {
        // The mouse goes down on the second button and stays down.
        engine::EventSystem::current()->ProcessTouch(
            {-1, {300.0f, HEIGHT - 230.0f}, {}, engine::TouchPhase::Began});
        return true;
    };
    const engine::Texture2D picture =
        desktop_test::CaptureWindow(world.world(), options, "bw_ui_art_window_test.png");
    // A failed run returns an empty picture and stops here, before any share is taken.
    ASSERT_EQ(picture.width, WIDTH);
    ASSERT_EQ(picture.height, HEIGHT);
    const auto panel = HueNear(PANEL_HUE, 12.0f);

    EXPECT_GT(ShareOf(picture, Pixels(60, 60, 220, 120), panel), 0.95f) << "the panel's middle";
    EXPECT_GT(ShareOf(picture, Pixels(130, 31, 150, 34), panel), 0.9f) << "its straight top edge";
    EXPECT_GT(ShareOf(picture, Pixels(21, 80, 24, 100), panel), 0.9f) << "its straight left edge";
    // The rounding's centre is (40, 50). This box's nearest point, (23, 33), is 24 units from it
    // and so outside the radius of 20, while (26, 36) is 19.8 away and just inside.
    EXPECT_LT(ShareOf(picture, Pixels(20, 30, 23, 33), panel), 0.2f) << "its corner is cut round";
    // 8 units in from the corner lies inside a 20-unit rounding, outside a rounding stretched with the panel.
    EXPECT_GT(ShareOf(picture, Pixels(26, 36, 30, 40), panel), 0.9f) << "the rounding keeps its size";
    EXPECT_GT(ShareOf(picture, Pixels(295, 37, 305, 43), panel), 0.9f) << "the small panel's middle";
    EXPECT_LT(ShareOf(picture, Pixels(285, 30, 287, 32), panel), 0.3f) << "the small panel's corner";

    EXPECT_GT(ShareOf(picture, Pixels(90, 201, 130, 204), BrightGreen()), 0.9f) << "a button's top";
    EXPECT_GT(ShareOf(picture, Pixels(90, 255, 130, 259), DarkGreen()), 0.8f) << "its darker lip";
    // These columns are the first button's 90 to 130 moved by 190, the distance between the two
    // buttons, so the same parts are compared.
    EXPECT_LT(ShareOf(picture, Pixels(280, 201, 320, 204), BrightGreen()), 0.1f)
        << "the held button went down";
    EXPECT_GT(ShareOf(picture, Pixels(280, 255, 320, 258), BrightGreen()), 0.8f) << "onto its lip";

    const auto magenta = [](Rgb c) { return c.r > 200 && c.b > 200 && c.g < 80; };
    // The panel starts at x 415 and ends at y 245, so an outline of 4 fills x 411 to 415 and y 245
    // to 249; both boxes lie inside those strips.
    EXPECT_GT(ShareOf(picture, Pixels(412, 225, 414, 235), magenta), 0.9f)
        << "an image's outline, left of it";
    EXPECT_GT(ShareOf(picture, Pixels(430, 246, 440, 248), magenta), 0.9f) << "and below it";
    EXPECT_GT(ShareOf(picture, Pixels(425, 225, 445, 235), panel), 0.95f) << "under the image itself";

    const auto label = HueNear(LABEL_HUE, 12.0f);
    const Region title = desktop_test::OnScreen(*scene.display);
    const float titleShare = ShareOf(picture, title, label);
    EXPECT_GT(titleShare, 0.05f) << "the title's letters";
    // The lower limit catches missing text, the upper one a solid block in place of glyphs.
    EXPECT_LT(titleShare, 0.6f) << "letters, not a box";
    const int titleWidth = InkColumns(picture, title, label);
    const int bodyWidth = InkColumns(picture, desktop_test::OnScreen(*scene.body), label);
    // Without this, a body label that drew nothing would pass the width comparison below.
    EXPECT_GT(bodyWidth, 0);
    EXPECT_GT(std::abs(titleWidth - bodyWidth), 4) << "the title is in the display face, not the body face";

    EXPECT_GT(ShareOf(picture, Pixels(365, 90, 475, 110), BrightCyan()), 0.95f) << "the list's middle";
    // The list begins at y 40, so this strip is 1 to 4 pixels inside it, where the rows must be
    // nearly gone.
    EXPECT_LT(ShareOf(picture, Pixels(365, 41, 475, 44), BrightCyan()), 0.05f) << "faded at its top edge";
    EXPECT_LT(ShareOf(picture, Pixels(365, 156, 475, 159), BrightCyan()), 0.05f) << "and at its bottom edge";
    // Half way into the fade the rows show, dimmed over the backdrop.
    EXPECT_GT(ShareOf(picture, Pixels(365, 51, 475, 53), [](Rgb c) { return c.g > 70 && c.g < 180; }), 0.9f)
        << "half faded";
}

} // namespace
