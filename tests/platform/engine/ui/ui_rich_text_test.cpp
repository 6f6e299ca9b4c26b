/*
 * Checks the parser that turns tagged label text into runs, each a piece of text or a sprite with
 * its own style, and the colour helpers it goes with. Opening tags change the style for what
 * follows and closing tags bring the previous one back. Tags that cannot be read stay in the text
 * as written. Most tests build the expected runs with the small helpers below and compare whole
 * lists, so a wrong split fails as well as a wrong style.
 */
#include "platform/engine/ui/color_text.hpp"
#include "platform/engine/ui/rich_text.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The cyan and yellow names in a colour tag must give exactly these values, since runs are
// compared for equality.
const Color MAGENTA{1, 0, 1, 1};
const Color CYAN{0, 1, 1, 1};
const Color YELLOW{1, 1, 0, 1};

// White and 36 are also the base style Parse uses when it is given none. A change there has to be
// made here too.
RichTextRun Text(std::string text, Color color = Color::white(), float size = 36.0f) {
    RichTextRun run;
    run.text = std::move(text);
    run.color = color;
    run.fontSize = size;
    return run;
}

RichTextRun SpriteAt(int index, float size = 36.0f) {
    RichTextRun run;
    run.kind = RichTextRun::Kind::Sprite;
    run.spriteIndex = index;
    run.fontSize = size;
    return run;
}

RichTextRun SpriteNamed(std::string name, float size = 36.0f) {
    // A sprite given by name carries the index -1.
    RichTextRun run = SpriteAt(-1, size);
    run.spriteName = std::move(name);
    return run;
}

TEST(RichText, WorldCupButtonHasTheZipIconBetweenTwoTexts) {
    const auto parsed = RichText::Parse("PLAY <sprite=0>2k");
    EXPECT_EQ(parsed.PlainText(), "PLAY 2k");
    EXPECT_EQ(parsed.Runs(), (std::vector{Text("PLAY "), SpriteAt(0), Text("2k")}));
}

TEST(RichText, ScoreTextHasTwoColourRuns) {
    const std::string label = "<color=#" + ColorToHexRGB(Color::white()) + ">00</color><color=#" +
                              ColorToHexRGB(MAGENTA) + ">1234</color>";
    EXPECT_EQ(label, "<color=#FFFFFF>00</color><color=#FF00FF>1234</color>");
    // The base colour is black, so the white of the first run can only come from its tag.
    const auto parsed = RichText::Parse(label, Color::black());
    EXPECT_EQ(parsed.PlainText(), "001234");
    EXPECT_EQ(parsed.Runs(), (std::vector{Text("00", Color::white()), Text("1234", MAGENTA)}));
}

TEST(RichText, RealLabelsOfTheScreens) {
    struct Case {
        const char* source;
        std::vector<RichTextRun> runs;
    };
    // A size tag applies to a sprite as it does to text, and the text after the closing tag is
    // back at 36. The short form and the index attribute both give the same kind of run.
    const Case cases[] = {
        {"REWARDS\n<sprite=1> 1500", {Text("REWARDS\n"), SpriteAt(1), Text(" 1500")}},
        {"<size=40><sprite=3></size> Use 1", {SpriteAt(3, 40), Text(" Use 1")}},
        {"<size=26><sprite name=\"Gem\"></size>500", {SpriteNamed("Gem", 26), Text("500")}},
        {"<sprite name=\"Zip\"> 250", {SpriteNamed("Zip"), Text(" 250")}},
        {"1,234.5<sprite index=1>", {Text("1,234.5"), SpriteAt(1)}},
        {"IntVar [<color=cyan>score</color>] has changed to <color=yellow>5</color>",
         {Text("IntVar ["), Text("score", CYAN), Text("] has changed to "), Text("5", YELLOW)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Parse(c.source).Runs(), c.runs) << c.source;
    }
}

TEST(RichText, StylesNestAndRestore) {
    const auto parsed =
        RichText::Parse("<color=red>a<color=#00F>b</color>c</color><b>d<i>e</i></b><size=150%>f</size>"
                        "<size=+4>g</size><size=-6px>h</size><size=0.5em>i</size>");
    const auto& runs = parsed.Runs();
    ASSERT_EQ(runs.size(), 9u);
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
    // The short form doubles each digit, so #00F is pure blue. Its closing tag returns to red and
    // not to the base colour.
    EXPECT_EQ(runs[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(runs[3].bold);
    EXPECT_FALSE(runs[3].italic);
    EXPECT_TRUE(runs[4].bold && runs[4].italic);
    // The base size is 36: 150% gives 54, +4 gives 40, -6px gives 30 and 0.5em gives 18.
    EXPECT_EQ(runs[5].fontSize, 54.0f);
    EXPECT_EQ(runs[6].fontSize, 40.0f);
    EXPECT_EQ(runs[7].fontSize, 30.0f);
    EXPECT_EQ(runs[8].fontSize, 18.0f);
    EXPECT_FALSE(runs[8].bold);
}

TEST(RichText, AlphaOfHexColoursIsRead) {
    const auto runs = RichText::Parse("<color=#FF000080>x").Runs();
    ASSERT_EQ(runs.size(), 1u);
    // The last two digits are the alpha, and hexadecimal 80 is 128 of 255.
    EXPECT_NEAR(runs[0].color.a, 128.0f / 255.0f, 1e-6f);
}

TEST(RichText, TagsItCannotReadStayAsText) {
    struct Case {
        const char* source;
        const char* plain;
    };
    // Tags are judged one by one. After an unreadable colour the closing tag is still a valid one
    // and disappears, as it does with nothing open. A lone bracket is text, so the one before a
    // bold tag survives.
    const Case cases[] = {
        {"<foo>bar", "<foo>bar"},
        {"<color=nope>x</color>", "<color=nope>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=big>x", "<size=big>x"},
        {"<sprite=>x", "<sprite=>x"},
        {"<sprite=-1>x", "<sprite=-1>x"},
        {"<sprite name=\"\">x", "<sprite name=\"\">x"},
        {"<b=1>x", "<b=1>x"},
        {"a < b", "a < b"},
        {"x<", "x<"},
        {"<", "<"},
        {"", ""},
        {"<<b>y</b>>", "<y>"},
        {"</color></size></b>x", "x"},
        {"<color=red>open to the end", "open to the end"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Parse(c.source).PlainText(), c.plain) << c.source;
    }
}

TEST(RichText, StrayClosingTagKeepsTheBaseStyle) {
    const auto runs = RichText::Parse("</color>a</size>b", MAGENTA, 20.0f).Runs();
    // Neither closing tag changes the style, so both letters end up in a single run.
    EXPECT_EQ(runs, (std::vector{Text("ab", MAGENTA, 20.0f)}));
}

TEST(ColorText, HexAndNamesReadAndWrite) {
    EXPECT_EQ(ColorFromText("#FF00FF"), MAGENTA);
    EXPECT_EQ(ColorFromText("#f0f"), MAGENTA);
    EXPECT_EQ(ColorFromText("Cyan"), CYAN);
    for (const char* text : {"FF00FF", "#GG0000", "#12345", "#", "nope", ""}) {
        EXPECT_FALSE(ColorFromText(text).has_value()) << text;
    }
    // 0.5 x 255 = 127.5 rounds up to 128, which is 80 in hexadecimal.
    EXPECT_EQ(ColorToHexRGB(Color(0.5f, 0.5f, 0.5f, 1)), "808080");
    // Channels outside 0 to 1 are clamped before they are written.
    EXPECT_EQ(ColorToHexRGB(Color(2.0f, -1.0f, 1.0f, 1)), "FF00FF");
}

} // namespace
} // namespace engine
