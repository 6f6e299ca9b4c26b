/*
 * Loads scenes from JSON and checks the objects that come out of them. The first test reads a
 * whole screen, compares components and the references between them, and then clicks its button by
 * touch. The second writes its own asset folder and follows how an image's sprite name is
 * resolved: from the built-in icons, from the folder's catalogue, or to a placeholder. The asset
 * folder and the sprite catalogue are reached through shared access, so each test sets what it
 * needs before it loads.
 */
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/outline.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

TEST(UiScene, ScreenLoadsFromAFileAndPlays) {
    TestWorld headless;
    // The touch further down is given in screen pixels and counts on this size.
    Screen::SetSize(1000, 2000);
    RegisterEngineTypes();
    Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
    ASSERT_TRUE(Scenes().LoadInto(headless.world().activeScene(), "scenes/ui_screen.json"));

    GameObject* play = GameObject::Find("Canvas/Panel/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The file can only name the graphic, so this compares addresses to see that the reference led
    // to the live component.
    EXPECT_EQ(button->targetGraphic.get(), play->GetComponent<Image>());
    EXPECT_EQ(play->GetComponent<Image>()->color, Color(1, 208.0f / 255.0f, 0, 1));
    EXPECT_EQ(play->GetComponent<Outline>()->effectColor, Color(1, 0, 1, 1));
    // The colour itself keeps an alpha of 1, as checked above. The half transparency appears only
    // in the colour that is drawn.
    EXPECT_FLOAT_EQ(play->GetComponent<Image>()->DrawnColor().a, 0.5f);
    const auto* label = GameObject::Find("Canvas/Panel/PlayButton/Label")->GetComponent<Text>();
    EXPECT_EQ(label->PlainText(), "PLAY 2k");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->GetComponent<RectTransform>()->rect().width, 300.0f);

    auto* list = GameObject::Find("Canvas/Panel/List")->GetComponent<ScrollRect>();
    EXPECT_EQ(list->content.get(),
              GameObject::Find("Canvas/Panel/List/Content")->GetComponent<RectTransform>());
    EXPECT_FALSE(list->horizontal);
    const auto* layout = list->content->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(layout->padding.top, 10.0f);
    EXPECT_EQ(layout->spacing, 21.0f);

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    headless.Step();
    headless.TouchBegin(0, {500, 1100}); // the button's centre: 100 px above the screen's
    headless.Step();
    headless.TouchEnd(0);
    headless.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(UiScene, AnImageNamesItsSpriteFromTheIconSheetOrTheCatalogue) {
    TestWorld headless;
    RegisterEngineTypes();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("bw_sprite_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sprites");
    std::ofstream(folder / "sprites" / "sprites.json")
        << R"({"sprites": [{"name": "Panel", "width": 64, "height": 64, "pixelsPerUnit": 2,
                            "border": {"left": 20, "bottom": 20, "right": 20, "top": 20}}]})";
    Scenes().SetAssetFolder(folder);
    const auto load = [&](const char* sprite) {
        // Each call overwrites the file. The stream is a temporary that closes at the end of the
        // statement, so the text is on disk before the load reads it.
        std::ofstream(folder / "image.json")
            << R"({"objects": [{"name": "Icon", "components": [{"type": "Image",
            "settings": {"type": "Sliced", "sprite": ")"
            << sprite << R"("}}]}]})";
        const bool loaded = Scenes().LoadInto(headless.world().activeScene(), "image.json");
        GameObject* icon = loaded ? GameObject::Find("Icon") : nullptr;
        // Held in a pointer of its own, because the icon is destroyed before the sprite is
        // returned.
        const SpritePtr found = icon != nullptr ? icon->GetComponent<Image>()->sprite : nullptr;
        if (icon != nullptr) {
            // Destroyed at once, so that the next call's search by name finds the new icon and not
            // this one.
            DestroyImmediate(*icon);
        }
        return found;
    };
    // Starts before the first load, so the check for no warnings covers the icon and the catalogue
    // sprite.
    LogCapture log;
    EXPECT_EQ(load("Gem"), SpriteSheet::InlineIcons().Find("Gem"));
    const SpritePtr panel = load("Panel");
    ASSERT_NE(panel, nullptr) << ::testing::PrintToString(Scenes().problems());
    EXPECT_EQ(panel->width, 64.0f);
    EXPECT_EQ(panel->border.left, 20.0f);
    EXPECT_EQ(panel->pixelsPerUnit, 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // A name nobody knows still loads, as a plain box, with one warning however often it is named.
    const SpritePtr coin = load("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->HasSize());
    // The second request returns the same placeholder, which goes with the single warning.
    EXPECT_EQ(load("Coin"), coin);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Coin"), 1);
    // The catalogue would otherwise keep this folder's sprites for tests that run later in the
    // same process.
    SpriteCatalogue::Clear();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
