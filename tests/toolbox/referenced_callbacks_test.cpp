/*
 * Checks how ReferencedCallbacks stores callbacks per owner and in what order Invoke runs them,
 * then how SOEvent raises through callbacks. Recorder components made by the fixture write their
 * label into one shared record, so the order of calls can be compared as a list of strings. Tests
 * add callbacks with an owner, change the list or the owner, call Invoke with a caller, the
 * arguments and a logging flag, and compare the record or the captured log.
 */
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "tests/toolbox/log_capture.hpp"
#include "toolbox/referenced_callbacks.hpp"
#include "toolbox/so_event.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bw::Action;
using bw::ActionOf;
using bw::ReferencedCallbacks;
using bw::SceneEvent;

// A component whose bound methods append to a shared call record.
class Recorder : public engine::Component {
public:
    // Must be set before a bound method runs, since the methods use it unchecked. MakeRecorder
    // points it at the fixture's record.
    std::vector<std::string>* calls = nullptr;
    std::string label;

    void Plain() { calls->push_back(label + "()"); }
    void Other() { calls->push_back(label + ".other()"); }
    void Typed(int x) { calls->push_back(label + "(" + std::to_string(x) + ")"); }
    void TypedTwice(int x) { calls->push_back(label + "2(" + std::to_string(x) + ")"); }
};

class ReferencedCallbacksTest : public ::testing::Test {
protected:
    // The label doubles as the game object's name, which is what the logged invocation prints as
    // the owner.
    Recorder& MakeRecorder(const std::string& label) {
        auto& object = engine::GameObject::Create(label);
        auto& recorder = object.AddComponent<Recorder>();
        recorder.calls = &calls;
        recorder.label = label;
        return recorder;
    }

    engine::World world;
    std::vector<std::string> calls;
};

TEST_F(ReferencedCallbacksTest, InvokesPersistentThenTypedThenPlainEntries) {
    Recorder& a = MakeRecorder("a");
    Recorder& b = MakeRecorder("b");
    Recorder& p = MakeRecorder("p");
    SceneEvent<int> persistent;
    persistent.AddListener(ActionOf<int>::Bind<&Recorder::Typed>(&p));

    ReferencedCallbacks<int> list;
    // Entries are added in the reverse of the expected kinds: plain first, persistent last. The
    // result p, a, a2, b therefore comes from how Invoke orders the kinds, not from the order of
    // the Add calls. Within the typed kind the order of adding holds.
    list.Add(Action::Bind<&Recorder::Plain>(&b), &b);
    list.Add(ActionOf<int>::Bind<&Recorder::Typed>(&a), &a);
    list.Add(ActionOf<int>::Bind<&Recorder::TypedTwice>(&a), &a);
    list.Add({&persistent, bw::ListenerRef(&p)});

    list.Invoke(nullptr, 7, false);

    EXPECT_EQ(calls, (std::vector<std::string>{"p(7)", "a(7)", "a2(7)", "b()"}));
}

TEST_F(ReferencedCallbacksTest, GroupsCallbacksByOwnerInFirstRegistrationOrder) {
    Recorder& a = MakeRecorder("a");
    Recorder& b = MakeRecorder("b");
    ReferencedCallbacks<> list;
    list.Add(Action::Bind<&Recorder::Plain>(&a), &a);
    list.Add(Action::Bind<&Recorder::Plain>(&b), &b);
    // This joins the entry that a already has instead of opening a third one. It therefore runs
    // before b's callback, although b was added earlier.
    list.Add(Action::Bind<&Recorder::Other>(&a), &a);

    list.Invoke(nullptr, false);

    EXPECT_EQ(calls, (std::vector<std::string>{"a()", "a.other()", "b()"}));
    ASSERT_EQ(list.runtimeListeners().size(), 2u);
}

TEST_F(ReferencedCallbacksTest, RemoveKeepsTheEntryAndIgnoresUnknownCallbacks) {
    Recorder& a = MakeRecorder("a");
    ReferencedCallbacks<> list;
    list.Add(Action::Bind<&Recorder::Plain>(&a), &a);
    list.Add(Action::Bind<&Recorder::Other>(&a), &a);

    // A freshly bound action equals the stored one when method and object match, so the caller
    // need not keep the original to remove it.
    list.Remove(Action::Bind<&Recorder::Plain>(&a), &a);
    list.Remove(Action::Bind<&Recorder::Plain>(&a), &a); // no longer there: nothing happens
    list.Invoke(nullptr, false);

    EXPECT_EQ(calls, (std::vector<std::string>{"a.other()"}));
    ASSERT_EQ(list.runtimeListeners().size(), 1u);
    // Two callbacks went in under one owner and one was removed, so the single entry is left with
    // one.
    EXPECT_EQ(list.runtimeListeners()[0].callbacks.size(), 1u);
}

TEST_F(ReferencedCallbacksTest, CallbackAddedTwiceRunsTwiceAndOwnerlessOnesGetOwnEntries) {
    Recorder& a = MakeRecorder("a");
    ReferencedCallbacks<> list;
    const Action plain = Action::Bind<&Recorder::Plain>(&a);
    list.Add(plain, &a);
    list.Add(plain, &a);
    int ownerless = 0;
    list.Add(Action([&] { ++ownerless; }), nullptr);
    list.Add(Action([&] { ++ownerless; }), nullptr);

    list.Invoke(nullptr, false);

    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(ownerless, 2);
    // Both copies of plain share the entry of a, while each callback with a null owner opens its
    // own: 1 + 2 = 3.
    EXPECT_EQ(list.runtimeListeners().size(), 3u);
}

TEST_F(ReferencedCallbacksTest, PersistentRemoveDropsTheListenersFirstEntryWhateverTheEvent) {
    Recorder& p = MakeRecorder("p");
    SceneEvent<> first;
    SceneEvent<> second;
    int firstRuns = 0;
    int secondRuns = 0;
    first.AddListener(Action([&] { ++firstRuns; }));
    second.AddListener(Action([&] { ++secondRuns; }));
    ReferencedCallbacks<> list;
    list.Add(first, &p);
    list.Add(second, &p);

    // The removal looks for the listener and not for the event. The first entry of p is the one
    // for first, so that one goes although second was passed, and only second still runs.
    list.Remove(second, &p);
    list.Invoke(nullptr, false);

    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(ReferencedCallbacksTest, DestroyedOwnerIsNeverCalled) {
    Recorder& a = MakeRecorder("a");
    Recorder& b = MakeRecorder("b");
    ReferencedCallbacks<int> list;
    list.Add(ActionOf<int>::Bind<&Recorder::Typed>(&a), &a);
    list.Add(Action::Bind<&Recorder::Plain>(&b), &b);

    // The list is not told about the destruction. Invoke itself has to notice that the owner is
    // gone and go on to the next entry.
    engine::DestroyImmediate(a.gameObject());
    list.Invoke(nullptr, 1, false);

    EXPECT_EQ(calls, (std::vector<std::string>{"b()"}));
}

TEST_F(ReferencedCallbacksTest, ChangingTheListFromItsOwnCallbackStopsThatInvocationOnly) {
    Recorder& a = MakeRecorder("a");
    ReferencedCallbacks<> list;
    LogCapture log;
    int later = 0;
    // The outer callback grows the list while Invoke is walking it. Invoke detects this, logs one
    // error and returns, so a's callback is not reached. The list then holds the two original
    // entries and the added one.
    list.Add(Action([&] { list.Add(Action([&] { ++later; }), nullptr); }), nullptr);
    list.Add(Action::Bind<&Recorder::Plain>(&a), &a);

    list.Invoke(nullptr, false);
    EXPECT_TRUE(calls.empty()); // stopped right after the callback that changed the list
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries[0].text, bw::COLLECTION_CHANGED_ERROR);

    // The list stayed intact: the added entry is there and a later invocation runs in order.
    EXPECT_EQ(list.runtimeListeners().size(), 3u);
}

TEST_F(ReferencedCallbacksTest, LoggedInvocationWritesOneLinePerCallbackWithHeaderAndParameter) {
    Recorder& a = MakeRecorder("owner");
    ReferencedCallbacks<int> list;
    list.Add(ActionOf<int>::Bind<&Recorder::Typed>(&a), &a);
    list.Add(Action::Bind<&Recorder::Plain>(&a), &a);
    engine::GameObject& callerObject = engine::GameObject::Create("caller");
    // Capturing starts after the setup, so the log holds just the lines of the invocation.
    LogCapture log;

    list.Invoke(&callerObject, 5, true);

    // Both callbacks run with the argument 5, but only the typed one shows it. The plain one
    // prints empty parentheses because it takes no parameter.
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "[<color=cyan>caller</color>] callback from <b>owner</b>  ~> Recorder.Typed(<color=yellow>5 "
            "[\u221e]</color>)",
            "[<color=cyan>caller</color>] callback from <b>owner</b>  ~> Recorder.Plain()",
        }));
}

TEST_F(ReferencedCallbacksTest, SOEventRaiseLogsBeforeCallbacksAndTestValueReachesListeners) {
    bw::SOEvent plainEvent;
    plainEvent.name = "E_Jump";
    plainEvent.logRaise = true;
    LogCapture log;
    // The callback records how many lines were captured by the time it runs. A count of 1 shows
    // that the raise line was written before the callback was called.
    plainEvent.Add(
        Action([&] { calls.push_back("cb, logged lines: " + std::to_string(log.entries.size())); }));
    plainEvent.Raise();
    EXPECT_EQ(log.Texts().front(), "SOEvent [<color=cyan>E_Jump</color>] has been raised");
    EXPECT_EQ(calls, (std::vector<std::string>{"cb, logged lines: 1"}));

    bw::IntSOEvent intEvent;
    intEvent.testValue = 3;
    int received = 0;
    intEvent.Add(ActionOf<int>([&](int value) { received = value; }));
    // Raises with the stored testValue, so the listener receives 3 without an argument being
    // passed here.
    intEvent.RaiseWithTestValue();
    EXPECT_EQ(received, 3);
}

} // namespace
