/*
 * Drives the application's static device interface: deep links, clipboard, opened pages,
 * reachability, identity, back presses and pause. Handlers are subscribed as lambdas that record
 * what they are given, and the tests compare those records with the expected calls and order. All
 * of this state belongs to the class and not to an object, so it outlives a test unless it is
 * reset.
 */
#include "platform/engine/input/device.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

class DeviceTest : public ::testing::Test {
protected:
    // Handlers capture locals of the test body by reference, so they must not stay subscribed for
    // the next test.
    ~DeviceTest() override { Application::Reset(); }
};

TEST_F(DeviceTest, DeepLinksReachEveryHandlerStillSubscribed) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    const auto a =
        Application::SubscribeDeepLinkActivated([&](const std::string& url) { first.push_back(url); });
    // Runs after the first handler and removes it while the link is still being handed out. The
    // first link therefore reaches both and the second only this one, whose repeated unsubscribe
    // of the same id then does nothing.
    Application::SubscribeDeepLinkActivated([&](const std::string& url) {
        second.push_back(url);
        Application::UnsubscribeDeepLinkActivated(a); // during the hand-out
    });

    Application::ActivateDeepLink("zarvo://com.zarvo.breezeway/auth#keys");
    Application::ActivateDeepLink("zarvo://com.zarvo.breezeway/auth#again");
    EXPECT_EQ(first, std::vector<std::string>{"zarvo://com.zarvo.breezeway/auth#keys"});
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(Application::absoluteURL(), "zarvo://com.zarvo.breezeway/auth#again");
}

TEST_F(DeviceTest, ClipboardPagesAndReachabilityGoThroughTheBackend) {
    Application::SetSystemCopyBuffer("0xabc");
    EXPECT_EQ(Application::systemCopyBuffer(), "0xabc");
    Application::OpenURL("https://example.org/terms");
    EXPECT_EQ(Application::Backend().openedUrls, std::vector<std::string>{"https://example.org/terms"});

    DeviceBackend desktop;
    // From here on calls go to the new backend: its list holds only the page opened after the
    // switch, and the text copied earlier stays behind with the default one.
    Application::SetBackend(&desktop);
    Application::OpenURL("https://example.org/shop");
    EXPECT_EQ(desktop.openedUrls, std::vector<std::string>{"https://example.org/shop"});
    EXPECT_EQ(Application::systemCopyBuffer(), "") << "each backend has its own clipboard";

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetIdentity("com.example.runner", "2.3.4");
    EXPECT_EQ(Application::identifier(), "com.example.runner");
    EXPECT_EQ(Application::version(), "2.3.4");
}

TEST_F(DeviceTest, BackPressGoesToTheNewestHandlersUntilOneUsesIt) {
    std::vector<std::string> asked;
    Application::SubscribeBackPressed([&] {
        asked.push_back("oldest");
        return true;
    });
    const auto middle = Application::SubscribeBackPressed([&] {
        asked.push_back("middle");
        return false;
    });
    const auto newest = Application::SubscribeBackPressed([&] {
        asked.push_back("newest");
        return true;
    });
    EXPECT_TRUE(Application::BackPressed());
    // The newest handler returned true, which ends the round, so the two older ones are not asked.
    // With it gone, the middle one returns false and passes the press on to the oldest.
    EXPECT_EQ(asked, std::vector<std::string>{"newest"});

    Application::UnsubscribeBackPressed(newest);
    asked.clear();
    EXPECT_TRUE(Application::BackPressed());
    EXPECT_EQ(asked, (std::vector<std::string>{"middle", "oldest"}));

    Application::Reset();
    // An id whose handler a reset has already removed must be accepted without effect.
    Application::UnsubscribeBackPressed(middle); // already gone
    EXPECT_FALSE(Application::BackPressed()) << "nobody to use it";
}

TEST_F(DeviceTest, PauseHandlersHearOnlyChanges) {
    std::vector<bool> heard;
    const auto id = Application::SubscribePauseChanged([&](bool paused) { heard.push_back(paused); });
    Application::SetPaused(true);
    // Repeats the current state, so no handler is called. The change after the unsubscribe is not
    // heard either, which leaves one true and one false.
    Application::SetPaused(true);
    EXPECT_TRUE(Application::isPaused());
    Application::SetPaused(false);
    Application::UnsubscribePauseChanged(id);
    Application::SetPaused(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Application::Reset();
    EXPECT_FALSE(Application::isPaused());
}

} // namespace
