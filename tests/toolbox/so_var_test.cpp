/*
 * Checks the variable assets: assignment and its notifications, constants, change logs, integer
 * arithmetic at its limits, loading of initial values, lists and object references. Arithmetic
 * methods such as Add go through the same guarded assignment as SetValue, so a constant blocks
 * them too. Assignments keep the previous value and tell both typed and plain listeners. The
 * fixture supplies only the World, and each test makes its own variables.
 */
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"
#include "tests/toolbox/log_capture.hpp"
#include "toolbox/so_list_var.hpp"
#include "toolbox/typed_vars.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using bw::Action;
using bw::ActionOf;

class SOVarTest : public ::testing::Test {
protected:
    engine::World world;
};

TEST_F(SOVarTest, ConstantRefusesAssignmentWithOneLogLine) {
    bw::IntVar var;
    var.name = "int_lives";
    // The value has to be set before isConstant is switched on, because later assignments are
    // refused.
    var.SetValue(3);
    var.isConstant = true;
    var.logOnChange = true;
    LogCapture log;

    var.Add(2);

    // The refused Add leaves both the value 3 and the previous value 0 as they were. Although
    // logOnChange is on, the refusal is the only line written.
    EXPECT_EQ(var.v(), 3);
    EXPECT_EQ(var.PreviousValue(), 0);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "IntVar [<color=cyan>int_lives</color>] is constant and cannot be modified"}));
}

TEST_F(SOVarTest, EveryAssignmentNotifiesEvenWithTheSameValue) {
    bw::IntVar var;
    std::vector<int> seen;
    int plain = 0;
    var.onChange.Add(ActionOf<int>([&](int value) { seen.push_back(value); }), nullptr);
    var.AddOnChange(Action([&] { ++plain; }));

    var.SetValue(4);
    var.SetValue(7);
    var.SetValue(7);

    EXPECT_EQ(seen, (std::vector<int>{4, 7, 7}));
    EXPECT_EQ(plain, 3);
    // The second assignment of 7 counts as a change like the others, so it moves the old 7 into
    // the previous value, replacing 4.
    EXPECT_EQ(var.PreviousValue(), 7);
}

TEST_F(SOVarTest, ChangeLogShowsTheShortValueText) {
    bw::FloatVar var;
    var.name = "float_speed";
    var.logOnChange = true;
    LogCapture log;
    var.SetValue(1.5f);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "FloatVar [<color=cyan>float_speed</color>] has changed to <color=yellow>1.5</color>"}));
}

TEST_F(SOVarTest, IntArithmeticTruncatesAndDivisionByZeroGivesZero) {
    bw::IntVar var;
    var.SetValue(7);
    var.Divide(2);
    EXPECT_EQ(var.v(), 3);
    var.SetValue(-7);
    var.Divide(2);
    // Rounding goes toward zero: -7 / 2 is -3.5 and gives -3, not -4.
    EXPECT_EQ(var.v(), -3);
    var.Divide(-1);
    EXPECT_EQ(var.v(), 3);
    var.Divide(0);
    EXPECT_EQ(var.v(), 0);
    // Increment and unary minus both modify the variable itself: from 0 it goes to 1 and then to
    // -1.
    ++var;
    -var;
    EXPECT_EQ(var.v(), -1);

    bw::IntVar other;
    other.SetValue(5);
    // The binary operator delivers its result in a separate variable without a name, reached
    // through a pointer: -1 + 5 = 4.
    const auto sum = var + other;
    EXPECT_EQ(sum->v(), 4);
    EXPECT_TRUE(sum->name.empty());
}

// Makes the right-hand operand for the operator cases below. The temporary pointer lives until the
// end of the full expression, so the operand is still there while the operator runs and its result
// is read.
std::unique_ptr<bw::IntVar> Holding(int value) {
    auto made = std::make_unique<bw::IntVar>();
    made->SetValue(value);
    return made;
}

// One rule for every integer result out of range: it sticks at the nearest limit, never wraps or traps.
TEST_F(SOVarTest, IntArithmeticSaturatesAtTheIntRange) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    using Apply = int (*)(bw::IntVar&, int);
    // Each row gives a start value, an operand, the operation and the expected result. The lambdas
    // capture nothing, so they convert to the plain function pointer type, and the comma
    // expression runs the operation before reading the value. Rows for unary operators ignore the
    // operand. For example, INT_MIN / -1 would be one more than MAX, so MAX is expected, while
    // division by zero gives 0 whatever the sign of the start value.
    const struct {
        const char* name;
        int start;
        int operand;
        Apply apply;
        int expected;
    } cases[] = {
        {"INT_MIN / -1", MIN, -1, [](bw::IntVar& var, int x) { return var.Divide(x), var.v(); }, MAX},
        {"INT_MIN / 0", MIN, 0, [](bw::IntVar& var, int x) { return var.Divide(x), var.v(); }, 0},
        {"-7 / 2", -7, 2, [](bw::IntVar& var, int x) { return var.Divide(x), var.v(); }, -3},
        {"-INT_MIN", MIN, 0, [](bw::IntVar& var, int) { return (-var).v(); }, MAX},
        {"-INT_MAX", MAX, 0, [](bw::IntVar& var, int) { return (-var).v(); }, -MAX},
        {"INT_MAX + 1", MAX, 1, [](bw::IntVar& var, int x) { return var.Add(x), var.v(); }, MAX},
        {"INT_MIN + -1", MIN, -1, [](bw::IntVar& var, int x) { return var.Add(x), var.v(); }, MIN},
        {"++INT_MAX", MAX, 0, [](bw::IntVar& var, int) { return (++var).v(); }, MAX},
        {"--INT_MIN", MIN, 0, [](bw::IntVar& var, int) { return (--var).v(); }, MIN},
        {"INT_MIN - 1", MIN, 1, [](bw::IntVar& var, int x) { return var.Subtract(x), var.v(); }, MIN},
        {"0 - INT_MIN", 0, MIN, [](bw::IntVar& var, int x) { return var.Subtract(x), var.v(); }, MAX},
        {"INT_MAX * 2", MAX, 2, [](bw::IntVar& var, int x) { return var.Multiply(x), var.v(); }, MAX},
        {"INT_MIN * -1", MIN, -1, [](bw::IntVar& var, int x) { return var.Multiply(x), var.v(); }, MAX},
        {"INT_MAX * -2", MAX, -2, [](bw::IntVar& var, int x) { return var.Multiply(x), var.v(); }, MIN},
        {"var INT_MAX + var 1", MAX, 1, [](bw::IntVar& var, int x) { return (var + *Holding(x))->v(); }, MAX},
        {"var INT_MIN - var 1", MIN, 1, [](bw::IntVar& var, int x) { return (var - *Holding(x))->v(); }, MIN},
        {"var INT_MIN * var INT_MIN", MIN, MIN,
         [](bw::IntVar& var, int x) { return (var * *Holding(x))->v(); }, MAX},
        {"var INT_MIN / var -1", MIN, -1, [](bw::IntVar& var, int x) { return (var / *Holding(x))->v(); },
         MAX},
        {"var 5 / var 0", 5, 0, [](bw::IntVar& var, int x) { return (var / *Holding(x))->v(); }, 0},
    };
    for (const auto& c : cases) {
        // A fresh variable for each row, because many of the operations change it in place.
        bw::IntVar var;
        var.SetValue(c.start);
        EXPECT_EQ(c.apply(var, c.operand), c.expected) << c.name;
    }
}

TEST_F(SOVarTest, LoadingAssignsTheInitialValue) {
    engine::Scene& scene = world.CreateScene("vars");
    auto owned = std::make_unique<bw::IntVar>();
    owned->name = "int_score";
    owned->initialValue = 12;
    // The reference is taken before ownership moves to the scene, since owned is null afterwards.
    // The object itself stays at the same address.
    bw::IntVar& var = *owned;
    scene.AdoptAsset(std::move(owned));
    // Adopting the asset is what assigns initialValue, so no frame has to run first. The previous
    // value remains the default 0.
    EXPECT_EQ(var.v(), 12);
    EXPECT_EQ(var.PreviousValue(), 0);
}

TEST_F(SOVarTest, ListVarNotifiesAdditionsRemovalsAndClears) {
    bw::SOListVar<int> list;
    std::vector<std::string> calls;
    list.onChange.Add(ActionOf<std::vector<int>>([&](std::vector<int> value) {
                          calls.push_back("change " + std::to_string(value.size()));
                      }),
                      nullptr);
    list.onAdded.Add(ActionOf<int>([&](int x) { calls.push_back("added " + std::to_string(x)); }), nullptr);
    list.onRemoved.Add(ActionOf<int>([&](int x) { calls.push_back("removed " + std::to_string(x)); }),
                       nullptr);

    // Each successful change reports the whole list first and the single item second. Removing the
    // absent 9 returns false and reports nothing. Clear runs on a list that is already empty, yet
    // still reports a change with size 0, and no removal.
    list.Add(4);
    EXPECT_FALSE(list.Remove(9));
    EXPECT_TRUE(list.Remove(4));
    list.Clear();

    EXPECT_EQ(calls, (std::vector<std::string>{"change 1", "added 4", "change 0", "removed 4", "change 0"}));
}

TEST_F(SOVarTest, ObjectValuesReadAsTheirNames) {
    bw::TransformVar var;
    engine::GameObject& object = engine::GameObject::Create("Rider");
    var.SetValue(engine::Ref<engine::Transform>(&object.transform()));
    // The text of a transform is the name of its object followed by a space, so the trailing space
    // belongs to the expected value.
    EXPECT_EQ(var.ToString(), "Rider ");
}

} // namespace
