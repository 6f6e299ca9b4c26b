#include "platform/engine/input/device.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class DeviceTest : public ::testing::Test {
protected:
    ~DeviceTest() override { Application::Reset(); }
};

TEST_F(DeviceTest, DeepLinksReachEveryHandlerStillSubscribed) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    const auto a =
        Application::SubscribeDeepLinkActivated([&](const std::string& url) { first.push_back(url); });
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

} // namespace
