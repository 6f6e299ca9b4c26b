/*
 * Checks how sprite descriptions in JSON become entries looked up by name, and what happens to
 * entries and files that do not fit. The catalogue is reached through static calls, so its
 * contents outlive a test: each test fills it through LoadText or UseFolder, then asks Find or
 * Names, and the fixture empties it afterwards. A log capture counts warnings, which shows that
 * bad input is reported and not dropped in silence. The last test reads the real asset folder, so
 * it fails when that data and the names listed here drift apart.
 */
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"
#include "platform/headless/log_capture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

class SpriteCatalogueTest : public ::testing::Test {
protected:
    // The catalogue is static, so without this the entries of one test would still be there for
    // the next.
    ~SpriteCatalogueTest() override { SpriteCatalogue::Clear(); }
    LogCapture log;
};

// A bad entry costs only itself: Panel and Dot load although the other nine are refused. Wide
// fails on its borders, since 40 + 40 = 80 exceeds its width of 64, while Panel's 48 + 40 = 88
// fits in 128.
TEST_F(SpriteCatalogueTest, ReadsSizesAndBordersAndLeavesOutEachBadEntryWithOneLine) {
    SpriteCatalogue::LoadText(R"({"sprites": [
        {"name": "Panel", "width": 128, "height": 140, "pixelsPerUnit": 2,
         "border": {"left": 48, "bottom": 60, "right": 40, "top": 44}},
        {"name": "Dot", "width": 32, "height": 32},
        {"width": 10, "height": 10},
        {"name": "Flat", "width": 0, "height": 10},
        {"name": "Huge", "width": 1e12, "height": 10},
        {"name": "Wide", "width": 64, "height": 64, "border": {"left": 40, "right": 40}},
        {"name": "Bent", "width": 64, "height": 64, "border": {"left": -1}},
        {"name": "Text", "width": "64", "height": 64},
        {"name": "Thin", "width": 64, "height": 64, "pixelsPerUnit": 0},
        {"name": "Dot", "width": 8, "height": 8},
        7
    ]})",
                              "test");
    const SpritePtr panel = SpriteCatalogue::Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width, 128.0f);
    EXPECT_EQ(panel->height, 140.0f);
    EXPECT_EQ(panel->pixelsPerUnit, 2.0f);
    EXPECT_EQ(panel->border.left, 48.0f);
    EXPECT_EQ(panel->border.bottom, 60.0f);
    EXPECT_EQ(panel->border.right, 40.0f);
    EXPECT_EQ(panel->border.top, 44.0f);
    const SpritePtr dot = SpriteCatalogue::Find("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width, 32.0f) << "the first of two entries stays";
    // Dot gives neither a border nor pixelsPerUnit, so the next two checks pin the defaults.
    EXPECT_TRUE(dot->border.IsEmpty());
    EXPECT_EQ(dot->pixelsPerUnit, 1.0f);
    for (const char* refused : {"Flat", "Huge", "Wide", "Bent", "Text", "Thin"}) {
        EXPECT_EQ(SpriteCatalogue::Find(refused), nullptr) << refused;
        // The warning has to contain the sprite's name, or this count would be 0.
        EXPECT_EQ(log.Count(LogLevel::Warning, refused), 1) << refused;
    }
    // Eleven entries less the two that load. The total also covers the warnings that the loop
    // cannot look up by name.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9) << "six refused, two without a name, one twice";
}

TEST_F(SpriteCatalogueTest, AFileThatIsNoCatalogueLeavesItEmptyWithOneLine) {
    for (const char* text : {"not json", "[]", R"({"sprites": {}})", ""}) {
        // A good catalogue goes in first, so the empty list below proves that the bad text
        // replaced it.
        SpriteCatalogue::LoadText(R"({"sprites": [{"name": "Panel", "width": 8, "height": 8}]})", "good");
        // Drops whatever the good load logged, leaving the bad text alone to be counted.
        log.Clear();
        SpriteCatalogue::LoadText(text, "bad");
        EXPECT_TRUE(SpriteCatalogue::Names().empty()) << text;
        EXPECT_EQ(log.Count(LogLevel::Warning, "bad"), 1) << text;
    }
    SpriteCatalogue::UseFolder("/nonexistent/assets");
    EXPECT_TRUE(SpriteCatalogue::Names().empty());
}

TEST_F(SpriteCatalogueTest, TheGamesCatalogueHasEverySpriteTheScreensName) {
    SpriteCatalogue::UseFolder(std::filesystem::path(BW_SOURCE_DIR) / "assets");
    // The real data must load without a single refused or repeated entry.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const char* shape : {"Panel", "Button", "ButtonPressed", "Pill", "Outline", "Shadow"}) {
        const SpritePtr sprite = SpriteCatalogue::Find(shape);
        ASSERT_NE(sprite, nullptr) << shape;
        EXPECT_FALSE(sprite->border.IsEmpty()) << shape << " is drawn sliced";
    }
    for (const char* shape : {"Circle", "Gradient", "Dot"}) {
        EXPECT_NE(SpriteCatalogue::Find(shape), nullptr) << shape;
    }
    for (const char* icon :
         {"IconSettings",  "IconBell",           "IconShop",         "IconPrizes",    "IconPlay",
          "IconCompete",   "IconClose",          "IconBack",         "IconArrowLeft", "IconArrowRight",
          "IconProfile",   "IconCopy",           "IconMusic",        "IconSound",     "IconHaptic",
          "IconQuality",   "IconTwitter",        "IconDiscord",      "IconGuide",     "IconGoogle",
          "IconApple",     "IconTwitterBird",    "IconFacebook",     "IconWallet",    "IconNoConnection",
          "IconCrown",     "IconTrophy",         "IconFinger",       "IconLock",      "IconBrawlResults",
          "IconDailyZips", "IconWorldCupStarts", "IconWorldCupEnds", "IconCalendar"}) {
        const SpritePtr sprite = SpriteCatalogue::Find(icon);
        ASSERT_NE(sprite, nullptr) << icon;
        EXPECT_EQ(sprite->width, 128.0f) << icon;
        EXPECT_EQ(sprite->height, 128.0f) << icon;
    }
    for (const char* slide : {"WelcomeSlide1", "WelcomeSlide2", "WelcomeSlide3"}) {
        const SpritePtr sprite = SpriteCatalogue::Find(slide);
        ASSERT_NE(sprite, nullptr) << slide;
        EXPECT_EQ(sprite->width, 400.0f) << slide;
        EXPECT_EQ(sprite->height, 500.0f) << slide;
    }
    EXPECT_NE(SpriteCatalogue::Find("Logo"), nullptr);
    // Runs from the catalogue to the disk: an entry whose PNG was renamed or never added fails
    // here by name.
    for (const std::string& name : SpriteCatalogue::Names()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BW_SOURCE_DIR) / "assets" /
                                                     "sprites" / (name + ".png")))
            << name << " has its picture";
    }
}

} // namespace
} // namespace engine
