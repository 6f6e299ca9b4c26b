/*
 * Checks how a link given to a second breezeway process reaches a game that listens at the link
 * socket, and what happens when none does. In the first two tests this process plays the running
 * game: it polls a listener while the second program runs on another thread, and the fixture's
 * subscription collects the links that arrive. The other tests run real game processes and judge
 * them by exit code and error output.
 */
#include "platform/engine/input/device.hpp"
#include "platform/engine/net/deep_link_listener.hpp"
#include "platform/engine/net/local_socket.hpp"
#include "tests/app/programs_fixture.hpp"
#include "tests/common/poll_until.hpp"

#include <future>

namespace bw::test {
namespace {

const std::string LINK = "zarvo://com.zarvo.breezeway/auth#result=c2VjcmV0LWtleQ";

// A game started by a test, running while the test goes on.
class RunningGame {
public:
    // The async policy is needed: a deferred task would not start until get(), and its wait_for()
    // never reports ready, so Running() would stay true.
    explicit RunningGame(std::function<ProgramOutput()> run)
        : _output(std::async(std::launch::async, std::move(run))) {}
    bool Running() const { return _output.wait_for(std::chrono::seconds(0)) != std::future_status::ready; }
    // get() empties the future, so this may be called once, and Running() not after it.
    ProgramOutput Finish() { return _output.get(); }

private:
    // A future from std::async waits in its destructor, so a test that returns early still waits
    // for its program to end.
    std::future<ProgramOutput> _output;
};

class DeepLinkHandoverTest : public ProgramsTest {
protected:
    void SetUp() override {
        ProgramsTest::SetUp();
        engine::Application::SubscribeDeepLinkActivated(
            [this](const std::string& url) { _received.push_back(url); });
    }
    void TearDown() override {
        engine::Application::Reset();
        ProgramsTest::TearDown();
    }

    // `breezeway LINK` as its own process while this one plays the running game's frames.
    ProgramOutput HandOverWhileListening(engine::DeepLinkListener& listener, const std::string& link) {
        // The program runs on another thread because this one must go on polling the listener; a
        // plain Run() here would block it until the program ended.
        RunningGame sender([this, link] { return Run({"breezeway", link}); });
        bwtest::StepUntil([&] { listener.Poll(); }, [&] { return !sender.Running(); });
        return sender.Finish();
    }

    bool WaitForSocket(const RunningGame& game) const {
        // The wait also ends with the game, so a game that fails at its start is noticed at once.
        // The socket is then looked up again to tell the two outcomes apart.
        bwtest::StepUntil([] {}, [&] { return std::filesystem::exists(LinkSocket()) || !game.Running(); });
        return std::filesystem::exists(LinkSocket());
    }

    std::vector<std::string> _received;
};

TEST_F(DeepLinkHandoverTest, ASecondBreezewayHandsItsLinkToTheRunningGameAndEnds) {
    const auto listener = engine::DeepLinkListener::Listen(LinkSocket(), "zarvo");
    ASSERT_NE(listener, nullptr);

    const ProgramOutput handed = HandOverWhileListening(*listener, LINK);
    EXPECT_EQ(handed.exitCode, 0) << handed.err;
    EXPECT_NE(handed.err.find("the link went to the running game"), std::string::npos) << handed.err;
    EXPECT_EQ(_received, std::vector<std::string>{LINK});
}

TEST_F(DeepLinkHandoverTest, ATextThatIsNoLinkOfTheGameIsRefusedBeforeAnythingIsSent) {
    const auto listener = engine::DeepLinkListener::Listen(LinkSocket(), "zarvo");
    ASSERT_NE(listener, nullptr);
    for (const std::string& text :
         {std::string("https://com.zarvo.breezeway/auth#result=x"),
          "zarvo://" + std::string(engine::DeepLinkListener::MAX_LINK_BYTES, 'a')}) {
        const ProgramOutput refused = HandOverWhileListening(*listener, text);
        EXPECT_EQ(refused.exitCode, 2) << refused.err;
        EXPECT_NE(refused.err.find("not a zarvo:// link"), std::string::npos) << refused.err;
    }
    EXPECT_TRUE(_received.empty());
}

TEST_F(DeepLinkHandoverTest, WithoutARunningGameTheLinkStartsOneThatListensAtItsOwnSocket) {
    const ProgramOutput started = Run({"breezeway", "--frames", "30", LINK});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    // The line break directly after "auth" shows that the logged link ends before its fragment.
    EXPECT_NE(started.err.find("Starting with the link zarvo://com.zarvo.breezeway/auth\n"),
              std::string::npos)
        << started.err;
    EXPECT_NE(started.err.find("Listening for zarvo:// links at " + LinkSocket().string()), std::string::npos)
        << started.err;
    EXPECT_EQ(started.err.find("result="), std::string::npos) << "the link's fragment was logged:\n"
                                                              << started.err;
    EXPECT_FALSE(std::filesystem::exists(LinkSocket())) << "the socket outlived its game";
}

TEST_F(DeepLinkHandoverTest, AGameTakesOverTheSocketThatAKilledGameLeft) {
    std::filesystem::create_directories(LinkSocket().parent_path());
    std::filesystem::permissions(LinkSocket().parent_path(), std::filesystem::perms::owner_all);
    {
        // Closing a bound Unix socket leaves its file on disk, so the end of this block leaves
        // what a killed game would: a path that nobody listens at.
        const engine::UniqueFd killed = engine::LocalSocket::Open(false);
        ASSERT_EQ(engine::LocalSocket::Bind(killed.get(), LinkSocket()), 0);
    }
    // A second game's link finds nobody at the stale socket and starts the game, which takes it over.
    const ProgramOutput started = Run({"breezeway", "--frames", "30", LINK});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    EXPECT_NE(started.err.find("was left by a program that ended; taken over"), std::string::npos)
        << started.err;
    EXPECT_NE(started.err.find("Listening for zarvo:// links at " + LinkSocket().string()), std::string::npos)
        << started.err;
}

TEST_F(DeepLinkHandoverTest, TheGameInAWindowReceivesTheLinkOfASecondBreezeway) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    RunningGame game([this] { return RunWithDisplay({"breezeway", "--frames", "600"}); });
    // A link sent before the socket exists would start a game of its own instead of being handed
    // over. The message, and so its Finish(), is evaluated just when the wait fails.
    ASSERT_TRUE(WaitForSocket(game)) << game.Finish().err;

    const ProgramOutput handed = Run({"breezeway", LINK});
    const ProgramOutput played = game.Finish();
    EXPECT_EQ(handed.exitCode, 0) << handed.err;
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.err.find("A running program handed over the link zarvo://com.zarvo.breezeway/auth\n"),
              std::string::npos)
        << played.err;
    EXPECT_EQ(played.err.find("result="), std::string::npos) << played.err;
}

} // namespace
} // namespace bw::test
