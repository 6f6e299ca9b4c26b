#include "localbackend/local_backend.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "sdk/analytics/register_analytics_types.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/common/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace bw {
namespace {

using platform_sdk::ProductAnalytics;

constexpr const char* KEY = "showBanner";

// The switch as a scene file places it, in a game whose remote values come from a local backend on loopback.
class RemoteConfigObjectsEnablerTest : public ::testing::Test {
protected:
    void TearDown() override {
        _world.reset();
        ProductAnalytics::Reset();
        platform_sdk::StandInSettings::Current() = {};
        _backend.reset();
    }

    // A fresh backend holding `remote` under the switch's key (none: no value for it).
    void StartBackend(const std::optional<std::string>& remote) {
        _backend.reset();
        _backendFolder = std::make_unique<bwtest::TempFolder>("bw-remote-config");
        LocalBackendOptions options;
        options.databaseFile = _backendFolder->path() / "backend.sqlite";
        options.threadCount = 1;
        if (remote) {
            options.remoteConfigs = {{KEY, *remote}};
        }
        _backend = std::make_unique<LocalBackend>(options);
        _backend->Start();
        platform_sdk::StandInSettings::Current().serviceUrl = _backend->ServerUrl();
    }

    // A start of the game: a fresh SDK and the scene, with the switch's objects shown or hidden.
    void StartGame(bool objectsActive) {
        _world.reset();
        ProductAnalytics::Reset();
        _world = std::make_unique<engine::TestWorld>();
        engine::RegisterEngineTypes();
        RegisterAnalyticsTypes();
        engine::Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
        ASSERT_TRUE(engine::Scenes().LoadInto(_world->world().activeScene(), "scenes/remote_switch.json"))
            << ::testing::PrintToString(engine::Scenes().problems());
        _banner = engine::GameObject::Find("Banner");
        _badge = engine::GameObject::Find("Badge");
        _banner->SetActive(objectsActive);
        _badge->SetActive(objectsActive);
    }

    // Starts the SDK and steps until the switch has acted: it flips the objects from `before`.
    void InitializeAndWaitForTheSwitch(bool before) {
        ProductAnalytics::InitializeByteBrew();
        bwtest::StepUntil([this] { _world->Step(); }, [&] { return _banner->activeSelf() != before; });
    }

    std::unique_ptr<bwtest::TempFolder> _backendFolder;
    std::unique_ptr<LocalBackend> _backend;
    std::unique_ptr<engine::TestWorld> _world;
    engine::GameObject* _banner = nullptr;
    engine::GameObject* _badge = nullptr;
};

// Only the exact value "on" shows the objects; other spellings, other values and no value hide them, and
// nothing changes before the SDK is initialized.
TEST_F(RemoteConfigObjectsEnablerTest, OnlyTheExactValueOnShowsTheObjectsOnceTheSdkIsInitialized) {
    struct Case {
        std::optional<std::string> remote;
        bool shown;
    };
    const Case cases[] = {{"on", true}, {"ON", false}, {"1", false}, {std::nullopt, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.remote.value_or("(none)"));
        StartBackend(row.remote);
        StartGame(!row.shown);
        _world->Step(2);
        EXPECT_EQ(_banner->activeSelf(), !row.shown) << "no values before the SDK is initialized";

        InitializeAndWaitForTheSwitch(!row.shown);
        EXPECT_EQ(_banner->activeSelf(), row.shown);
        EXPECT_EQ(_badge->activeSelf(), row.shown);
    }
}

// The values fetched last are kept in the data folder: a start without the backend acts on them, not on the
// default.
TEST_F(RemoteConfigObjectsEnablerTest, AStartWithoutTheBackendActsOnTheValuesFetchedLast) {
    StartBackend("on");
    StartGame(false);
    InitializeAndWaitForTheSwitch(false);
    ASSERT_TRUE(_banner->activeSelf());

    _backend->Stop();
    StartGame(false);
    InitializeAndWaitForTheSwitch(false);
    EXPECT_TRUE(_banner->activeSelf());
    EXPECT_TRUE(_badge->activeSelf());
}

} // namespace
} // namespace bw
