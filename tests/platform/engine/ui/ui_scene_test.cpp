#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/outline.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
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
    Screen::SetSize(1000, 2000);
    RegisterEngineTypes();
    Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
    ASSERT_TRUE(Scenes().LoadInto(headless.world().activeScene(), "scenes/ui_screen.json"));

    GameObject* play = GameObject::Find("Canvas/Panel/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic.get(), play->GetComponent<Image>());
    EXPECT_EQ(play->GetComponent<Image>()->color, Color(1, 208.0f / 255.0f, 0, 1));
    EXPECT_EQ(play->GetComponent<Outline>()->effectColor, Color(1, 0, 1, 1));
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

TEST(UiScene, AnImageNamesItsSpriteFromTheIconSheet) {
    TestWorld headless;
    RegisterEngineTypes();
    const auto folder = std::filesystem::temp_directory_path() / ("bw_sprite_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* file, const char* sprite) {
        std::ofstream(folder / file) << R"({"objects": [{"name": "Icon", "components": [{"type": "Image",
            "settings": {"sprite": ")"
                                     << sprite << R"("}}]}]})";
        return (folder / file).string();
    };
    ASSERT_TRUE(Scenes().LoadInto(headless.world().activeScene(), write("gem.json", "Gem")))
        << ::testing::PrintToString(Scenes().problems());
    const SpritePtr& sprite = GameObject::Find("Icon")->GetComponent<Image>()->sprite;
    EXPECT_EQ(sprite, SpriteSheet::InlineIcons().Find("Gem"));

    EXPECT_FALSE(Scenes().LoadInto(headless.world().activeScene(), write("coin.json", "Coin")));
    ASSERT_EQ(Scenes().problems().size(), 1u);
    EXPECT_NE(Scenes().problems().front().find("expected one of Zip, Gem, LimitedLife, EpicLife"),
              std::string::npos)
        << Scenes().problems().front();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
