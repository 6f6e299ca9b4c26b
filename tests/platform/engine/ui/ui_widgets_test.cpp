/*
 * Drives buttons, input fields, canvas groups, rich text labels and events the way a scene uses
 * them. The fixture supplies a canvas and simulated presses at canvas positions, so a widget's
 * centre in MakeWidget is also where a test presses it. Focus is shared between input fields: a
 * press moves it from one to another or clears it, and the caret and placeholder follow. The
 * sprite sheet and event tests at the end need no canvas and use plain TEST.
 */
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"
#include "platform/engine/ui/text.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"

namespace engine::test {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, APressedButtonShowsItsPressedSpriteOrTintUntilReleased) {
    // Each call makes a separate sprite, and the checks below compare pointers, so they tell which
    // object is shown and not merely which name.
    auto sprite = [](const char* name) {
        auto made = std::make_shared<Sprite>();
        made->name = name;
        return SpritePtr(std::move(made));
    };
    const SpritePtr normal = sprite("Button");
    const SpritePtr pressed = sprite("ButtonPressed");
    Button& swapping = MakeWidget<Button>("Swapping", *canvas, {-300, 0});
    Image& face = *swapping.GetComponent<Image>();
    // The swap must go through activeSprite and leave this field alone, or the normal sprite would
    // be lost after the first press.
    face.sprite = normal;
    swapping.transition = Selectable::Transition::SpriteSwap;
    swapping.pressedSprite = pressed;
    // Keeps its default transition, which tints; only the other button was switched to swapping
    // sprites.
    Button& tinting = MakeWidget<Button>("Tinting", *canvas, {300, 0});

    Down({-300, 0});
    EXPECT_EQ(face.activeSprite(), pressed);
    EXPECT_EQ(face.sprite, normal) << "the scene's sprite stays";
    EXPECT_EQ(swapping.TransitionColor(), Color::white()) << "a sprite swap does not tint";
    Up({-300, 0});
    EXPECT_EQ(face.activeSprite(), normal);

    Down({-300, 0});
    swapping.gameObject().SetActive(false); // put away while held
    // Being deactivated must end the pressed look at once, as the release may come when the button
    // can no longer receive it.
    EXPECT_EQ(face.activeSprite(), normal);
    swapping.gameObject().SetActive(true);
    // Lets go of the press begun above, so the next case starts with nothing held.
    Up({-300, 0});

    swapping.interactable = false;
    Down({-300, 0});
    EXPECT_EQ(face.activeSprite(), normal) << "a button that cannot be used does not react";
    Up({-300, 0});

    Down({300, 0});
    EXPECT_EQ(tinting.TransitionColor(), tinting.colors.pressedColor);
    Up({300, 0});
    EXPECT_EQ(tinting.TransitionColor(), tinting.colors.normalColor);
}

TEST_F(WidgetTest, InputFieldEditsWithinItsLimitAndEndsWhenThePlayerPressesElsewhere) {
    InputField& field = MakeWidget<InputField>("Username", *canvas, {0, 300});
    field.characterLimit = 5;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    // Both lists record every call in order, so a missing or an extra notification fails as surely
    // as a wrong text.
    field.onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
    field.onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });

    field.TypeText("ignored"); // not focused yet
    EXPECT_EQ(field.text(), "");
    Tap({0, 300});
    ASSERT_TRUE(field.isFocused());
    field.TypeText("zé");
    // Only three of the six characters fit: the two already there plus d, _ and 9 make five. The
    // rest are dropped and the change is announced once.
    field.TypeText("d_9xyz");
    EXPECT_EQ(field.text(), "zéd_9"); // five characters, the accent counting as one
    field.DeleteBackward();
    // Neither the text typed without focus nor the empty start appears here.
    EXPECT_EQ(changes, (std::vector<std::string>{"zé", "zéd_9", "zéd_"}));

    Tap({0, -500}); // a press on empty screen ends the edit
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"zéd_"}));

    field.SetText("abcdefgh"); // code sets the text too, cut to the limit
    EXPECT_EQ(field.text(), "abcde");
    field.SetTextWithoutNotify("ab");
    // Still the text from SetText, which shows that the silent variant called no listener.
    EXPECT_EQ(changes.back(), "abcde");
    // Changing the text from code does not count as the end of an edit.
    EXPECT_EQ(ends.size(), 1u);

    field.interactable = false;
    // Pressed at the same place that gave it focus earlier, so only the interactable flag makes
    // the difference.
    Tap({0, 300});
    EXPECT_FALSE(field.isFocused());
}

class InputFieldTest : public UiFixture {
protected:
    // A field with a text child and a placeholder child, as a form places it.
    InputField& MakeField(std::string name, Vector2 center) {
        InputField& field = MakeWidget<InputField>(std::move(name), *canvas, center);
        // The field only points at its two texts; each component lives on a child object of its
        // own.
        field.textComponent = &MakeRect("Text", field, {0, 0}, {200, 100}).gameObject().AddComponent<Text>();
        field.placeholder =
            &MakeRect("Placeholder", field, {0, 0}, {200, 100}).gameObject().AddComponent<Text>();
        return field;
    }
};

// Follows two fields through focus, typing, a change of focus and clearing. The placeholder shows
// only while a field is both empty and unfocused.
TEST_F(InputFieldTest, ShowsWhatIsTypedWithACaretWhileFocusedAndItsPlaceholderWhileEmpty) {
    InputField& username = MakeField("Username", {0, 300});
    InputField& email = MakeField("Email", {0, 100});
    username.characterLimit = 5;
    const Text& shown = *username.textComponent;
    EXPECT_TRUE(username.placeholder->enabled());

    Tap({0, 300});
    EXPECT_EQ(InputField::Focused(), &username);
    EXPECT_EQ(shown.text, "|") << "an empty focused field shows its caret";
    EXPECT_FALSE(username.placeholder->enabled()) << "in place of the placeholder";
    // Tag characters count towards the limit like any others: "<b>sam" is six long, so the m is
    // lost. The caret is added for display and takes no place in the limit.
    username.TypeText("<b>sam");
    EXPECT_EQ(shown.text, "<b>sa|") << "within the limit";
    // PlainText would leave out a tag that had been parsed, so equal texts mean that the field
    // does not read markup.
    EXPECT_EQ(shown.PlainText(), "<b>sa|") << "typed tags show as typed";
    EXPECT_FALSE(username.placeholder->enabled());

    Tap({0, 100}); // the other field takes the keyboard
    EXPECT_EQ(InputField::Focused(), &email);
    EXPECT_FALSE(username.isFocused());
    // The caret goes with the focus, while the typed text stays.
    EXPECT_EQ(shown.text, "<b>sa");
    EXPECT_EQ(email.textComponent->text, "|");
    email.TypeText("a");
    email.DeleteBackward();
    EXPECT_FALSE(email.placeholder->enabled()) << "empty again, but still focused";

    Tap({0, -500});
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(email.textComponent->text, "");
    EXPECT_TRUE(email.placeholder->enabled());
    // Notifies nobody, yet must still refresh the shown text and bring the placeholder back.
    username.SetTextWithoutNotify(""); // a form cleared by code
    EXPECT_EQ(shown.text, "");
    EXPECT_TRUE(username.placeholder->enabled());
}

// The drawn alpha is the image's own times that of each group above it: 0.8 * 0.5 * 0.5 = 0.2.
TEST_F(WidgetTest, CanvasGroupAlphasMultiplyUpToAGroupThatIgnoresItsParents) {
    RectTransform& outer = MakeRect("Outer", *canvas, {0, 0}, {500, 500});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = MakeRect("Inner", outer, {0, 0}, {300, 300});
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    Image& image = MakeRect("Image", inner, {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
    image.color = Color(1, 0, 0, 0.8f);

    EXPECT_FLOAT_EQ(image.DrawnColor().a, 0.2f);
    // The inner group still counts but the outer one no longer does: 0.8 * 0.5 = 0.4.
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.DrawnColor().a, 0.4f);
    // The same 0.4 by another way: the inner group's alpha and its ignore flag both drop out, so
    // the outer 0.5 applies again.
    innerGroup.SetEnabled(false); // a disabled group has no say
    EXPECT_FLOAT_EQ(image.DrawnColor().a, 0.4f);
    EXPECT_EQ(image.DrawnColor().r, 1.0f);
}

TEST_F(WidgetTest, LabelReadsBackItsRuns) {
    Text& label = MakeRect("Label", *canvas, {0, 0}, {300, 80}).gameObject().AddComponent<Text>();
    label.text = "PLAY <sprite=0>2k";
    label.fontSize = 48;
    // Three runs come out: "PLAY ", the icon and "2k". The icon takes the label's font size but
    // adds nothing to the plain text.
    const RichText runs = label.Runs();
    EXPECT_EQ(label.PlainText(), "PLAY 2k");
    ASSERT_EQ(runs.Runs().size(), 3u);
    EXPECT_EQ(runs.Runs()[1].fontSize, 48.0f);
    EXPECT_EQ(SpriteSheet::InlineIcons().Resolve(runs.Runs()[1])->name, "Zip");

    label.richText = false;
    EXPECT_EQ(label.PlainText(), "PLAY <sprite=0>2k");
}

TEST(SpriteSheet, InlineIconsByIndexAndName) {
    const SpriteSheet& icons = SpriteSheet::InlineIcons();
    ASSERT_EQ(icons.Count(), 4);
    EXPECT_EQ(icons.At(0), icons.Find("Zip"));
    EXPECT_EQ(icons.At(1), icons.Find("Gem"));
    EXPECT_EQ(icons.At(2)->name, "LimitedLife");
    EXPECT_EQ(icons.At(3)->name, "EpicLife");
    // An index past either end gives null instead of failing, and names are matched with their
    // case.
    EXPECT_EQ(icons.At(4), nullptr);
    EXPECT_EQ(icons.At(-1), nullptr);
    EXPECT_EQ(icons.Find("gem"), nullptr);

    // Copies the runs, because the RichText they come from is a temporary that ends with this
    // statement.
    const auto runs = RichText::Parse("<sprite name=\"Gem\"><sprite=3>x<sprite name=\"Nope\">").Runs();
    EXPECT_EQ(icons.Resolve(runs[0]), icons.Find("Gem"));
    EXPECT_EQ(icons.Resolve(runs[1])->name, "EpicLife");
    EXPECT_EQ(icons.Resolve(runs[2]), nullptr); // a text run
    EXPECT_EQ(icons.Resolve(runs[3]), nullptr); // an unknown name draws nothing
}

// Handlers may add and remove handlers during Invoke. A removal counts at once, even for a handler
// whose turn has not come, while an addition waits for the next run.
TEST(UIEvent, HandlersChangedWhileRunning) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference; the real id is filled in
    // before Invoke reads it.
    UIEvent<int>::HandlerId second = 0;
    // Only its address matters: it is the key under which handlers are removed together.
    const int owner = 0;
    event.AddListener([&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.RemoveListener(second);                                     // not called any more
        event.AddListener([&](int) { calls.push_back("late"); }, &owner); // waits for the next run
    });
    second = event.AddListener([&](int) { calls.push_back("second"); });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    event.RemoveListeners(&owner);
    // The first handler and the late one were registered by now. Removing by owner takes the late
    // one and leaves the first.
    EXPECT_EQ(event.ListenerCount(), 1);
    const UIEvent<int> copy = event; // a copy starts without handlers
    EXPECT_EQ(copy.ListenerCount(), 0);
}

} // namespace
} // namespace engine::test
