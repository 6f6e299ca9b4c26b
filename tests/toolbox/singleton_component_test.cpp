/*
 * Checks how SingletonComponent finds, creates and protects its one instance, for the default
 * variant and the Sdk variant. Instance returns the stored component, or finds or creates one, and
 * a second component of the type is destroyed while its game object stays. Two small services
 * count their OnAwake calls so the tests can tell a single start from a repeated one. Each test
 * builds its own World, and the log is captured from the point where messages matter.
 */
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "tests/toolbox/log_capture.hpp"
#include "toolbox/singleton_component.hpp"

#include <gtest/gtest.h>

namespace {

// Uses the default variant, which creates its instance without logging and leaves the holder's
// name out of the duplicate warning.
class Counter : public bw::SingletonComponent<Counter> {
public:
    int awakenings = 0;

protected:
    void OnAwake() override { ++awakenings; }
};

// Uses the Sdk variant, which logs when it has to create an instance and names the holder in the
// duplicate warning.
class SdkService : public bw::SingletonComponent<SdkService, bw::SingletonVariant::Sdk> {
public:
    int awakenings = 0;

protected:
    void OnAwake() override { ++awakenings; }
};

TEST(SingletonComponentTest, InstanceIsCreatedOnceAndSurvivesSceneLoads) {
    engine::World world;
    LogCapture log;
    Counter& first = Counter::Instance();
    EXPECT_EQ(first.gameObject().name, "Counter");
    EXPECT_EQ(&Counter::Instance(), &first);
    EXPECT_EQ(first.awakenings, 1);
    EXPECT_TRUE(Counter::IsAlive());
    EXPECT_TRUE(log.entries.empty()); // the toolbox variant creates silently

    world.CreateScene("next");
    world.LoadScene("next");
    world.RunFrame(0.016f);
    EXPECT_EQ(&Counter::Instance(), &first);
}

TEST(SingletonComponentTest, DuplicateIsDestroyedWithAWarningAndTheFirstStays) {
    engine::World world;
    Counter& first = Counter::Instance();
    LogCapture log;

    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<Counter>();
    world.RunFrame(0.016f);

    EXPECT_EQ(&Counter::Instance(), &first);
    EXPECT_EQ(other.GetComponent<Counter>(), nullptr); // the component went, its object stays
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "An instance of \"Counter\" already exists. Destroying duplicate one.");
    EXPECT_EQ(log.entries[0].contextName, "Counter");
}

TEST(SingletonComponentTest, SdkVariantFindsInactiveInstancesAndSaysWhenItCreates) {
    {
        // This world ends with the inner block. The creation message expected below shows that the
        // instance found here is not carried over to the next world.
        engine::World world;
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        holder.SetActive(false);
        SdkService& placed = holder.AddComponent<SdkService>(); // not awoken while inactive
        EXPECT_EQ(&SdkService::Instance(), &placed);
    }
    engine::World world;
    LogCapture log;
    SdkService::Instance();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Created singleton instance of \"SdkService\" because it was not found."}));
}

TEST(SingletonComponentTest, AnInactiveInstanceHandedOutEarlyStaysWhenASecondOneAppears) {
    engine::World world;
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.SetActive(false);
    SdkService& placed = holder.AddComponent<SdkService>();
    // Asking for the instance stores the inactive component before it has awoken. That makes the
    // later component the duplicate, even though it is the first to wake.
    SdkService& handedOut = SdkService::Instance();
    ASSERT_EQ(&handedOut, &placed);
    EXPECT_TRUE(SdkService::IsAlive());
    LogCapture log;

    engine::GameObject& late = engine::GameObject::Create("Late");
    late.AddComponent<SdkService>();
    world.RunFrame(0.016f);
    holder.SetActive(true); // its own creation step runs now and finds itself stored
    world.RunFrame(0.016f);

    EXPECT_EQ(late.GetComponent<SdkService>(), nullptr);
    EXPECT_EQ(holder.GetComponent<SdkService>(), &placed);
    EXPECT_EQ(&SdkService::Instance(), &placed);
    // The count can only come from the activation of the holder, since placed was inactive until
    // then. It also shows that the wake-up did not treat the stored component as its own
    // duplicate.
    EXPECT_EQ(placed.awakenings, 1);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "An instance of \"SdkService\" already exists (Holder). Destroying duplicate one."}));
}

} // namespace
