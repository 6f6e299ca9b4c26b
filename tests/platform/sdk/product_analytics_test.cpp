/*
 * Runs the analytics SDK against a local backend and checks which events reach the collector, in
 * what order, and what outlasts outages, restarts and damaged files. Events wait in a queue that
 * empties while the test steps frames; tests watch it through the waiting, queued and sent counts
 * and by asking the collector over HTTP. SDK state, settings and the data folder variable are
 * process-wide, so setup and teardown reset them.
 */
#include "localbackend/local_backend.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/platform/sdk/temp_folder.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using platform_sdk::Attribution;
using platform_sdk::ProductAnalytics;

// The SDK in a headless world over a data folder of its own, sending to a local backend on loopback that
// the test stops and starts again on the same port.
class ProductAnalyticsTest : public testing::Test {
protected:
    // The order matters: the data folder and the service address have to be in place before the
    // SDK initializes, and both resets clear what an earlier test may have left in static state.
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", _data.Path().c_str(), 1);
        StartBackend();
        ProductAnalytics::Reset();
        Attribution::Reset();
        _world = std::make_unique<engine::TestWorld>();
        ProductAnalytics::InitializeByteBrew();
    }
    // Takes the users down before what they use: first the world, then the SDK state, and the
    // backend only after that.
    void TearDown() override {
        _world.reset();
        ProductAnalytics::Reset();
        Attribution::Reset();
        platform_sdk::StandInSettings::Current() = {};
        _backend.reset();
        ::unsetenv("XDG_DATA_HOME");
    }

    // Also serves as the restart, once StopBackend has freed the port. Port 0 on the first call
    // lets the system choose a free one; the choice is kept in _port, so later starts listen at
    // the same address and queued events find the backend again.
    void StartBackend() {
        bw::LocalBackendOptions options;
        options.databaseFile = _backendFolder.Path() / "backend.sqlite";
        options.port = _port;
        options.threadCount = 2;
        options.remoteConfigs = {{"objects", "on"}, {"upper", "ON"}};
        _backend = std::make_unique<bw::LocalBackend>(options);
        _backend->Start();
        _port = _backend->Port();
        platform_sdk::StandInSettings::Current().serviceUrl = _backend->ServerUrl();
    }
    void StopBackend() { _backend->Stop(); }

    // The game quits and starts again over the same data folder.
    void RestartGame() {
        // The data folder is left as it is, so what the new run's analytics know of the old run
        // comes from disk.
        _world.reset();
        ProductAnalytics::Reset();
        _world = std::make_unique<engine::TestWorld>();
        ProductAnalytics::InitializeByteBrew();
    }

    bool StepUntil(const std::function<bool()>& done) {
        // The condition is asked once more because the helper may have given up; the result is
        // then false and the caller's ASSERT reports it.
        bwtest::StepUntil([this] { _world->Step(); }, done);
        return done();
    }

    // What the collector holds, oldest first.
    nlohmann::json Received() {
        httplib::Client client("127.0.0.1", _port);
        // Needs the backend running. Without an answer the expectation fails and an empty list is
        // returned instead of reading a missing body.
        const httplib::Result answer = client.Get("/analytics/events");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body)["events"] : nlohmann::json::array();
    }
    std::vector<std::string> ReceivedNames() {
        std::vector<std::string> names;
        for (const auto& event : Received()) {
            names.push_back(event["name"]);
        }
        return names;
    }

    // The folders are declared first and so destroyed last, after the backend and the world that
    // use them.
    platform_sdk::test::TempFolder _data;
    platform_sdk::test::TempFolder _backendFolder;
    int _port = 0;
    std::unique_ptr<bw::LocalBackend> _backend;
    std::unique_ptr<engine::TestWorld> _world;
};

TEST_F(ProductAnalyticsTest, EventsQueuedWhileTheCollectorIsDownAreSentOnceItIsBack) {
    StopBackend();
    ProductAnalytics::NewCustomEvent("signedIn");
    ProductAnalytics::NewCustomEvent("startedLevel", {{"type", "solo"}, {"rarity", "common"}});
    ProductAnalytics::NewCustomEvent("signedUp", "provider=GOOGLE");
    ProductAnalytics::SetCustomUserDataAttribute("username", "alice");
    // Start adds no event of its own: the seven calls here leave six waiting.
    Attribution::Start("appt0ken1234", true);
    Attribution::TrackEvent("iap4n0", Attribution::Revenue{4.99, "USD"}, "order-1");
    ProductAnalytics::TrackGoogleInAppPurchaseEvent("Google Play", "USD", 4.99f, "GemsPackOne", "Gems",
                                                    "{\"Store\":\"GooglePlay\"}", "c2ln");
    _world->StepRealSeconds(3.0);
    EXPECT_EQ(ProductAnalytics::WaitingCount(), 6u);
    EXPECT_EQ(ProductAnalytics::SentCount(), 0u);

    StartBackend();
    ASSERT_TRUE(StepUntil([] { return ProductAnalytics::WaitingCount() == 0; }));
    EXPECT_EQ(ProductAnalytics::QueuedCount(), 6u);
    EXPECT_EQ(ProductAnalytics::SentCount(), 6u);
    // Keeps the world running after the queue is empty, so that an event sent twice would show in
    // the count of six.
    _world->StepRealSeconds(2.0);
    const nlohmann::json received = Received();
    ASSERT_EQ(received.size(), 6u) << received.dump();
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"signedIn", "startedLevel", "signedUp", "username",
                                                         "iap4n0", "googleInAppPurchase"}));
    EXPECT_EQ(received[1]["params"], (nlohmann::json{{"type", "solo"}, {"rarity", "common"}}));
    EXPECT_EQ(received[2]["value"], "provider=GOOGLE");
    EXPECT_EQ(received[3]["value"], "alice");
    EXPECT_EQ(received[4]["kind"], "attribution");
    EXPECT_EQ(received[4]["params"]["revenue"], "4.99");
    EXPECT_EQ(received[4]["params"]["currency"], "USD");
    EXPECT_EQ(received[4]["params"]["transactionId"], "order-1");
    EXPECT_EQ(received[4]["params"]["environment"], "production");
    EXPECT_EQ(received[4]["params"]["appToken"], "appt0ken1234");
    // The price came in as a float, and 4.99f widened to a double is about 4.98999977, so the text
    // has to be made with few enough digits to read 4.99.
    EXPECT_EQ(received[5]["params"]["amount"], "4.99");
    EXPECT_EQ(received[5]["params"]["productId"], "GemsPackOne");
    EXPECT_EQ(received[5]["params"]["receipt"], "{\"Store\":\"GooglePlay\"}");
    for (const auto& event : received) {
        EXPECT_EQ(event["userId"], ProductAnalytics::GetUserID());
    }
}

// After failed batches the uploader pauses longer each time; a game about to quit sends without the pause.
TEST_F(ProductAnalyticsTest, SendingNowSkipsThePauseThatFailedBatchesSet) {
    StopBackend();
    ProductAnalytics::NewCustomEvent("finishedLevel");
    _world->StepRealSeconds(4.0);
    StartBackend();
    ProductAnalytics::SendWaitingNow();
    // Well within the pause of several seconds that the failures set.
    for (int frame = 0; frame < 60 && ProductAnalytics::WaitingCount() > 0; ++frame) {
        _world->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ProductAnalytics::WaitingCount(), 0u);
    EXPECT_EQ(ReceivedNames(), std::vector<std::string>{"finishedLevel"});
}

TEST_F(ProductAnalyticsTest, ARestartKeepsTheQueueAndTheUserId) {
    const std::string userId = ProductAnalytics::GetUserID();
    EXPECT_EQ(userId.size(), 32u);
    StopBackend();
    ProductAnalytics::NewCustomEvent("completedLevel");
    Attribution::TrackEvent("lvc5q1");

    RestartGame();
    EXPECT_EQ(ProductAnalytics::GetUserID(), userId);
    // Waiting includes the two stored events of the run before, while the queued count starts at 0
    // with the new run.
    EXPECT_EQ(ProductAnalytics::WaitingCount(), 2u);
    EXPECT_EQ(ProductAnalytics::QueuedCount(), 0u);
    ProductAnalytics::NewCustomEvent("startedLevel");
    StartBackend();
    ASSERT_TRUE(StepUntil([] { return ProductAnalytics::WaitingCount() == 0; }));
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"completedLevel", "lvc5q1", "startedLevel"}));
    EXPECT_EQ(Received()[0]["userId"], userId);
    // The queue holds the player's attributes: its file is the owner's only.
    EXPECT_EQ(platform_sdk::test::Permissions(_data.Path() / "breezeway" / "analytics.sqlite3"), 0600u);
}

TEST_F(ProductAnalyticsTest, EventsBeforeInitializationWaitInMemoryAndJoinTheQueue) {
    // SetUp has initialized the SDK already, so it is put back to the state before that. The
    // backend keeps running, so an empty collector below is due to the missing initialization and
    // not to an outage.
    _world.reset();
    ProductAnalytics::Reset();
    _world = std::make_unique<engine::TestWorld>();
    ProductAnalytics::NewCustomEvent("early");
    _world->StepRealSeconds(1.0);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(ProductAnalytics::WaitingCount(), 1u);

    ProductAnalytics::InitializeByteBrew();
    ASSERT_TRUE(StepUntil([] { return ProductAnalytics::SentCount() == 1; }));
    EXPECT_EQ(Received()[0]["userId"], ProductAnalytics::GetUserID());
}

TEST_F(ProductAnalyticsTest, AnEventTheCollectorRefusesIsDroppedAndTheOthersGoOn) {
    engine::LogCapture logs;
    StopBackend();
    ProductAnalytics::NewCustomEvent("before");
    // At 71680 characters this is more than the collector takes. It is queued between two good
    // events while the backend is down, so the three wait together and the refusal has to spare
    // its neighbours.
    ProductAnalytics::NewCustomEvent("tooLarge", std::string(70 * 1024, 'x'));
    ProductAnalytics::NewCustomEvent("after");
    StartBackend();
    ASSERT_TRUE(StepUntil([] { return ProductAnalytics::WaitingCount() == 0; }));
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"before", "after"}));
    // The refused event leaves the waiting count but is not counted as sent.
    EXPECT_EQ(ProductAnalytics::SentCount(), 2u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "the collector refuses an event"), 1);
}

TEST_F(ProductAnalyticsTest, RemoteValuesComeFromTheBackendWithTheDefaultForAMissingKey) {
    // The backend already holds "on", but no refresh has been asked for yet, so the default is
    // given.
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "off");
    // Empty means no callback yet, which differs from a callback with false. The callback writes
    // to this local, which has to outlive it.
    std::optional<bool> refreshed;
    ProductAnalytics::RemoteConfigsUpdated([&](bool fresh) { refreshed = fresh; });
    ASSERT_TRUE(StepUntil([&] { return refreshed.has_value(); }));
    EXPECT_TRUE(*refreshed);
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "on");
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("upper", "off"), "ON");
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("absent", "off"), "off");

    // Offline: the refresh fails and the values it had stay.
    StopBackend();
    refreshed.reset();
    ProductAnalytics::RemoteConfigsUpdated([&](bool fresh) { refreshed = fresh; });
    ASSERT_TRUE(StepUntil([&] { return refreshed.has_value(); }));
    EXPECT_FALSE(*refreshed);
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "on");
}

// The values fetched last wait in the data folder, the owner's only, for a start without the backend; a
// damaged store is set aside with a line and the defaults hold until the backend answers again.
TEST_F(ProductAnalyticsTest, AStartWithoutTheBackendHasTheValuesFetchedLastButNotADamagedStore) {
    std::optional<bool> refreshed;
    ProductAnalytics::RemoteConfigsUpdated([&](bool fresh) { refreshed = fresh; });
    ASSERT_TRUE(StepUntil([&] { return refreshed.has_value(); }));
    ASSERT_TRUE(*refreshed);
    const std::filesystem::path stored = _data.Path() / "breezeway" / "analytics-remote-config.json";
    EXPECT_EQ(platform_sdk::test::Permissions(stored), 0600u);

    StopBackend();
    RestartGame();
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "on");
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("upper", "off"), "ON");
    refreshed.reset();
    ProductAnalytics::RemoteConfigsUpdated([&](bool fresh) { refreshed = fresh; });
    ASSERT_TRUE(StepUntil([&] { return refreshed.has_value(); }));
    EXPECT_FALSE(*refreshed);
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "on");

    // The first text is cut off and does not parse. The other two are valid JSON of the wrong
    // shape: an array instead of an object, and a number where a string belongs.
    for (const char* damaged : {"{\"objects\": \"on\"", "[\"on\"]", "{\"objects\": 1}"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(stored, std::ios::trunc) << damaged;
        engine::LogCapture logs;
        // The store is read at the start, so the log capture has to exist before it; a new capture
        // in each round keeps the count at 1.
        RestartGame();
        EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "off");
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "stored remote values"), 1);
    }

    // The backend's next answer replaces the damaged store.
    StartBackend();
    refreshed.reset();
    ProductAnalytics::RemoteConfigsUpdated([&](bool fresh) { refreshed = fresh; });
    ASSERT_TRUE(StepUntil([&] { return refreshed.has_value(); }));
    // No refresh is asked for after this restart, so the value comes from the store that the fetch
    // has rewritten.
    RestartGame();
    EXPECT_EQ(ProductAnalytics::RetrieveRemoteConfigValue("objects", "off"), "on");
}

TEST_F(ProductAnalyticsTest, WithoutADataFolderTheQueueIsInMemoryAndSaysSo) {
    engine::LogCapture logs;
    const char* home = std::getenv("HOME");
    // Copied, because the pointer from getenv may not be used once the variable is unset.
    const std::string savedHome = home != nullptr ? home : "";
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // Both variables are unset here, since HOME alone would still lead to a data folder. The SDK
    // settles on its queue during this call, so HOME can be put back right after it, before the
    // checks.
    RestartGame();
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Message, "event queue is kept in memory"), 1);
    ProductAnalytics::NewCustomEvent("inMemory");
    ASSERT_TRUE(StepUntil([] { return ProductAnalytics::SentCount() == 1; }));
    EXPECT_EQ(ReceivedNames(), std::vector<std::string>{"inMemory"});
}

} // namespace
