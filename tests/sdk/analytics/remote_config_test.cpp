#include "platform/headless/test_world.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/analytics/remote_config_objects_enabler.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace bw {
namespace {

using platform_sdk::ProductAnalytics;

// Only the exact value "on" shows the objects; other spellings, other values and no value hide them, and
// nothing changes before the SDK is initialized.
TEST(RemoteConfigObjectsEnablerTest, OnlyTheExactValueOnShowsTheObjectsOnceTheSdkIsInitialized) {
    struct Case {
        std::optional<std::string> remote;
        bool shown;
    };
    const Case cases[] = {{"on", true}, {"ON", false}, {"1", false}, {std::nullopt, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.remote.value_or("(none)"));
        ProductAnalytics::Reset();
        if (row.remote) {
            ProductAnalytics::SetRemoteConfigValue("showBanner", *row.remote);
        }
        engine::TestWorld test;
        engine::GameObject& banner = test.Create("Banner");
        engine::GameObject& badge = test.Create("Badge");
        banner.SetActive(!row.shown);
        badge.SetActive(!row.shown);
        auto& enabler = test.Add<RemoteConfigObjectsEnabler>("Remote Switch");
        enabler.key = "showBanner";
        enabler.objectsToEnable = {&banner, &badge};
        test.Step();
        test.Step();
        EXPECT_EQ(banner.activeSelf(), !row.shown) << "no values before the SDK is initialized";

        ProductAnalytics::InitializeByteBrew();
        test.Step();
        EXPECT_EQ(banner.activeSelf(), row.shown);
        EXPECT_EQ(badge.activeSelf(), row.shown);
    }
    ProductAnalytics::Reset();
}

} // namespace
} // namespace bw
