/*
 * Checks the components that write a variable's value into the Text on the same object. Each test
 * builds an inactive labelled object, adds and configures a listener, activates the object and
 * steps the world once, after which the first text is there. Later assignments to the variable
 * update the label at once, without another step, unless automatic updates are off. The listeners
 * differ in number format, in offset and factor, and in the kinds of variable they accept.
 */
#include "platform/engine/ui/text.hpp"
#include "platform/headless/test_world.hpp"
#include "toolbox/double_text_listener.hpp"
#include "toolbox/float_text_listener.hpp"
#include "toolbox/int_text_listener.hpp"
#include "toolbox/variable_text_listener.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TextListenerTest : public ::testing::Test {
protected:
    // An inactive object with a label, so settings are in place before its hooks run.
    engine::GameObject& Labelled(const char* name) {
        engine::GameObject& object = world.Create(name);
        object.SetActive(false);
        object.AddComponent<engine::Text>();
        return object;
    }
    // Requires a Text component on the object, which Labelled adds. The reference is to the
    // label's own string, so it must not outlive the component.
    static const std::string& TextOf(const engine::GameObject& object) {
        return object.GetComponent<engine::Text>()->text;
    }

    engine::TestWorld world;
};

// One row of listener settings, the variable's value and the label expected from them.
struct IntCase {
    bool isValueOffset;
    int valueOffset;
    bool isValueMultiplied;
    int multiple;
    int value;
    const char* shown;
};

TEST_F(TextListenerTest, IntTextAppliesOffsetOrElseFactor) {
    const IntCase cases[] = {
        {true, 1, true, 10, 4, "x5"},   // the offset wins over the factor
        {false, 1, true, 10, 4, "x40"}, // factor alone
        {true, -2, false, 10, 4, "x2"}, // offset alone
        {false, 1, false, 10, -4, "x-4"},
    };
    // With the value 4, the first row gives 4 + 1 = 5 and ignores the factor 10, the second gives
    // 4 * 10 = 40, and the third gives 4 - 2 = 2. In the last row both switches are off, so the
    // stored 1 and 10 have no effect and -4 is shown behind the prefix.
    for (const IntCase& c : cases) {
        bw::IntVar var;
        var.v(c.value);
        engine::GameObject& object = Labelled("Lives");
        auto& listener = object.AddComponent<bw::IntTextListener>();
        listener.var = engine::Ref<bw::IntVar>(&var);
        listener.prefix = "x";
        listener.isValueOffset = c.isValueOffset;
        listener.valueOffset = c.valueOffset;
        listener.isValueMultiplied = c.isValueMultiplied;
        listener.multiple = c.multiple;
        // Activation comes after all settings, because the first text is built from whatever is
        // configured by then.
        object.SetActive(true);
        world.Step();
        EXPECT_EQ(TextOf(object), c.shown) << "value " << c.value;
    }
}

TEST_F(TextListenerTest, IntTextFollowsChangesOnlyWithAutoUpdate) {
    bw::IntVar var;
    var.v(1);
    engine::GameObject& following = Labelled("Following");
    auto& auto_ = following.AddComponent<bw::IntTextListener>();
    auto_.var = engine::Ref<bw::IntVar>(&var);
    auto_.suffix = " gems";
    engine::GameObject& fixed = Labelled("Fixed");
    auto& manual = fixed.AddComponent<bw::IntTextListener>();
    manual.var = engine::Ref<bw::IntVar>(&var);
    // This stops only the updates on change. The first text is still written at the start, which
    // is why the label reads 1 before SetText is called by hand.
    manual.autoUpdateOnChange = false;
    following.SetActive(true);
    fixed.SetActive(true);
    world.Step();

    var.v(1234);

    // Integer text has no thousands separator, unlike the float and double listeners, which would
    // group these digits.
    EXPECT_EQ(TextOf(following), "1234 gems");
    EXPECT_EQ(TextOf(fixed), "1");
    manual.SetText();
    EXPECT_EQ(TextOf(fixed), "1234");
}

struct FloatCase {
    int decimals;
    float value;
    const char* shown;
};

TEST_F(TextListenerTest, FloatTextUsesGroupedNumbersWithExactDecimals) {
    // The number of decimals is exact, so 12.4 is padded to 12.40 with two and cut to 12 with
    // none. The value 12.5 with no decimals becomes 13, so a half rounds away from zero and not to
    // the even 12.
    const FloatCase cases[] = {
        {2, 12.4f, "12.40"}, {0, 12.4f, "12"}, {1, 1234.56f, "1,234.6"}, {0, 12.5f, "13"}};
    for (const FloatCase& c : cases) {
        bw::FloatVar var;
        var.v(c.value);
        engine::GameObject& object = Labelled("Speed");
        auto& listener = object.AddComponent<bw::FloatTextListener>();
        listener.var = engine::Ref<bw::FloatVar>(&var);
        listener.decimals = c.decimals;
        object.SetActive(true);
        world.Step();
        EXPECT_EQ(TextOf(object), c.shown) << c.value << " with " << c.decimals << " decimals";
    }
}

TEST_F(TextListenerTest, DoubleTextRunsOnValueChangedAfterEachText) {
    bw::DoubleVar zips;
    zips.v(2.5);
    engine::GameObject& object = Labelled("Zips");
    auto& listener = object.AddComponent<bw::DoubleTextListener>();
    listener.var = engine::Ref<bw::DoubleVar>(&zips);
    listener.decimals = 1;
    listener.isValueMultiplied = true;
    listener.multiple = 1000.0f;
    std::vector<std::string> textsSeen;
    // The callback reads the label at the moment it runs, so the recorded strings prove that the
    // text was written before the event.
    listener.onValueChanged.AddListener(bw::Delegate<void()>([&] { textsSeen.push_back(TextOf(object)); }));
    object.SetActive(true);
    world.Step();

    zips.v(1234.5);

    // The first entry comes from the initial text, 2.5 * 1000, and the second from the assignment,
    // 1234.5 * 1000.
    EXPECT_EQ(textsSeen, (std::vector<std::string>{"2,500.0", "1,234,500.0"}));
}

TEST_F(TextListenerTest, VariableTextShowsAnyVariablesText) {
    bw::BoolVar flag;
    bw::StringVar nameVar;
    nameVar.v("Rider");
    engine::GameObject& flagObject = Labelled("Flag");
    auto& flagText = flagObject.AddComponent<bw::VariableTextListener>();
    // The reference is to the general DataAsset type, so one listener class serves both the bool
    // and the string variable and shows each one's own text.
    flagText.variable = engine::Ref<engine::DataAsset>(&flag);
    flagText.prefix = "[";
    flagText.suffix = "]";
    engine::GameObject& nameObject = Labelled("Name");
    auto& nameText = nameObject.AddComponent<bw::VariableTextListener>();
    nameText.variable = engine::Ref<engine::DataAsset>(&nameVar);
    flagObject.SetActive(true);
    nameObject.SetActive(true);
    world.Step();
    EXPECT_EQ(TextOf(flagObject), "[False]");

    flag.v(true);
    nameVar.v("Runner");

    EXPECT_EQ(TextOf(flagObject), "[True]");
    EXPECT_EQ(TextOf(nameObject), "Runner");
}

} // namespace
