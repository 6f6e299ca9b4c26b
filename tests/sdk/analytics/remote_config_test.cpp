#include "platform/engine/core/game_object.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/analytics/register_analytics_types.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace bw {
namespace {

using platform_sdk::ProductAnalytics;

// The switch as a scene file places it. Only the exact value "on" shows the objects; other spellings, other
// values and no value hide them, and nothing changes before the SDK is initialized.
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
        engine::RegisterEngineTypes();
        RegisterAnalyticsTypes();
        engine::Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
        ASSERT_TRUE(engine::Scenes().LoadInto(test.world().activeScene(), "scenes/remote_switch.json"))
            << ::testing::PrintToString(engine::Scenes().problems());
        engine::GameObject& banner = *engine::GameObject::Find("Banner");
        engine::GameObject& badge = *engine::GameObject::Find("Badge");
        banner.SetActive(!row.shown);
        badge.SetActive(!row.shown);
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
