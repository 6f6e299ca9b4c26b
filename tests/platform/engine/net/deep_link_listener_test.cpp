/*
 * Tests the handover of a deep link from a second program to the running one through a local
 * socket. The sender connects and waits for an answer, while the listener does its work in Poll,
 * called once per frame, and passes accepted links to the application's deep link handlers. The
 * tests therefore run the sender on another thread and poll on this one until it finishes. They
 * also cover who may own the socket: its permissions, stale and live socket files, and its removal
 * with the listener.
 */
#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/net/deep_link_listener.hpp"
#include "platform/engine/net/deep_link_sender.hpp"
#include "platform/engine/net/local_socket.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/common/temp_folder.hpp"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

const std::string LINK = "zarvo://com.zarvo.breezeway/auth#result=eyJwcml2YXRlS2V5Ijoi";

// Records each activated link and all log text, so that a test can check what arrived and which
// reason was logged.
class DeepLinkListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SubscribeDeepLinkActivated([this](const std::string& url) { _received.push_back(url); });
        _log = Log::Subscribe([this](const LogEntry& entry) { _logged += entry.text + "\n"; });
    }
    // Both handlers capture this fixture, so they have to be gone before it is destroyed.
    void TearDown() override {
        Log::Unsubscribe(_log);
        Application::Reset();
    }

    // Hands `link` over from another thread, as a second program would, while this one runs the frames.
    DeepLinkHandover HandOver(DeepLinkListener& listener, const std::string& link) {
        // The sender needs its own thread because its answer comes from the polls made here;
        // called on this thread it would wait for a listener that gets no turn.
        auto handover =
            std::async(std::launch::async, [this, link] { return DeepLinkSender::HandOver(_socket, link); });
        // Waiting for zero seconds only asks whether the sender is done, so the polls go on in
        // between.
        bwtest::StepUntil(
            [&] { listener.Poll(); },
            [&] { return handover.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return handover.get();
    }

    // A socket file as a killed program leaves it: bound, then closed without removing it.
    void LeaveStaleSocket() {
        fs::create_directories(_socket.parent_path());
        // Listen turns down a folder that others may enter, so without this the takeover of the
        // stale file would not be reached.
        fs::permissions(_socket.parent_path(), fs::perms::owner_all);
        const UniqueFd fd = LocalSocket::Open(false);
        ASSERT_EQ(LocalSocket::Bind(fd.get(), _socket), 0);
    }

    // The order of these members matters: the folder is a reference into the temporary folder
    // object, and the socket path is built from it. The run folder is not created here, which
    // leaves that to the listener or to the test.
    bwtest::TempFolder _temp{"bw-links"};
    const fs::path& _folder = _temp.path();
    const fs::path _socket = _folder / "run" / "deeplink.sock";
    std::vector<std::string> _received;
    std::string _logged;
    Log::SubscriptionId _log = 0;
};

TEST(DeepLinkTextTest, OnlyBoundedPrintableLinksOfTheSchemeAreLinks) {
    struct Case {
        std::string text;
        bool link;
    };
    // The scheme must match exactly, case included, and something must follow the slashes. Spaces,
    // control characters and bytes outside ASCII are refused. The prefix is 8 bytes long, so the
    // last two rows are exactly at the limit and one byte over it. The row with the zero byte
    // gives its length of 11, since the string would otherwise end before that byte.
    const std::vector<Case> cases = {
        {LINK, true},
        {"zarvo://x", true},
        {"zarvo://", false},
        {"zarvo:/x", false},
        {"zarvox://x", false},
        {"https://com.zarvo.breezeway/auth", false},
        {"ZARVO://x", false},
        {"zarvo://x y", false},
        {"zarvo://x\n", false},
        {std::string("zarvo://x\0y", 11), false},
        {"zarvo://\xc3\xa9", false},
        {"zarvo://" + std::string(DeepLinkListener::MAX_LINK_BYTES - 8, 'a'), true},
        {"zarvo://" + std::string(DeepLinkListener::MAX_LINK_BYTES - 7, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeepLinkListener::IsLink(c.text, "zarvo"), c.link) << c.text.substr(0, 40);
    }
}

TEST_F(DeepLinkListenerTest, AHandedOverLinkReachesTheApplicationOnTheFrameThatReadsIt) {
    const auto listener = DeepLinkListener::Listen(_socket, "zarvo");
    ASSERT_NE(listener, nullptr) << _logged;
    struct stat info {};
    ASSERT_EQ(stat(_socket.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: only the owner may use the
    // socket, and only the owner may enter the folder, which Listen created here.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(_socket.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_EQ(HandOver(*listener, LINK), DeepLinkHandover::Delivered);
    EXPECT_EQ(HandOver(*listener, "zarvo://com.zarvo.breezeway/auth#error=denied"),
              DeepLinkHandover::Delivered);
    EXPECT_EQ(_received, (std::vector<std::string>{LINK, "zarvo://com.zarvo.breezeway/auth#error=denied"}));
    EXPECT_EQ(_logged.find("result="), std::string::npos) << "a link's fragment was logged:\n" << _logged;
}

TEST_F(DeepLinkListenerTest, TextsThatAreNotLinksOfTheSchemeAreRefusedAndNeverActivated) {
    const auto listener = DeepLinkListener::Listen(_socket, "zarvo");
    ASSERT_NE(listener, nullptr) << _logged;
    for (const std::string& text : {std::string("https://example.org/auth"), std::string("zarvo://a\nb"),
                                    "zarvo://" + std::string(DeepLinkListener::MAX_LINK_BYTES * 4, 'a')}) {
        EXPECT_EQ(HandOver(*listener, text), DeepLinkHandover::Refused) << text.substr(0, 30);
    }
    EXPECT_TRUE(_received.empty());
    // A refusal must not wear out the listener: after three refused texts the next proper link
    // still gets through.
    EXPECT_EQ(HandOver(*listener, LINK), DeepLinkHandover::Delivered);
    EXPECT_EQ(_received, std::vector<std::string>{LINK});
}

TEST_F(DeepLinkListenerTest, ASilentSenderHoldsNoFrameAndNoOtherSenderAndIsDroppedLater) {
    const auto listener = DeepLinkListener::Listen(_socket, "zarvo");
    ASSERT_NE(listener, nullptr);
    const UniqueFd silent = LocalSocket::Open(false);
    // Connects and sends nothing, which takes up a connection without ever completing a link.
    ASSERT_EQ(LocalSocket::Connect(silent.get(), _socket), 0);
    listener->Poll(); // accepted, nothing to read: returns at once

    EXPECT_EQ(HandOver(*listener, LINK), DeepLinkHandover::Delivered);
    EXPECT_EQ(_received, std::vector<std::string>{LINK});

    // Past its time the silent one is closed: its read sees the end without an answer.
    std::this_thread::sleep_for(DeepLinkListener::READ_TIMEOUT + std::chrono::milliseconds(50));
    listener->Poll();
    char answer = 0;
    // A result of 0 means the other side has closed. Because of MSG_DONTWAIT a connection still
    // open would give -1 at once and fail the check, where a plain read would block.
    EXPECT_EQ(recv(silent.get(), &answer, 1, MSG_DONTWAIT), 0);
    EXPECT_NE(_logged.find("dropped"), std::string::npos) << _logged;
}

TEST_F(DeepLinkListenerTest, AStaleSocketIsTakenOverAndALiveOneIsLeftToItsListener) {
    LeaveStaleSocket();
    const auto first = DeepLinkListener::Listen(_socket, "zarvo");
    ASSERT_NE(first, nullptr) << _logged;
    EXPECT_NE(_logged.find("taken over"), std::string::npos) << _logged;

    // The first listener is alive in this same process, yet the second attempt is turned down with
    // the message about another process. The handover below shows that the attempt did not take
    // the socket from its owner.
    EXPECT_EQ(DeepLinkListener::Listen(_socket, "zarvo"), nullptr);
    EXPECT_NE(_logged.find("another process listens"), std::string::npos) << _logged;
    EXPECT_EQ(HandOver(*first, LINK), DeepLinkHandover::Delivered);
}

TEST_F(DeepLinkListenerTest, TheSocketGoesWithItsListenerAndThenNobodyListens) {
    // Destroys the listener at once, which must also remove the socket file.
    DeepLinkListener::Listen(_socket, "zarvo").reset();
    EXPECT_FALSE(fs::exists(_socket));
    // No second thread is needed, as there is nobody to wait for: a missing socket and a missing
    // folder both end in NoListener.
    EXPECT_EQ(DeepLinkSender::HandOver(_socket, LINK), DeepLinkHandover::NoListener);
    EXPECT_EQ(DeepLinkSender::HandOver(_folder / "missing" / "deeplink.sock", LINK),
              DeepLinkHandover::NoListener);
}

TEST_F(DeepLinkListenerTest, NoListenerInAFolderOthersMayEnterOrOverAFileThatIsNoSocket) {
    fs::create_directories(_socket.parent_path());
    // Gives the folder mode 0755. Reading and entering by others is already too much, even without
    // the right to write.
    fs::permissions(_socket.parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
    EXPECT_EQ(DeepLinkListener::Listen(_socket, "zarvo"), nullptr);
    EXPECT_NE(_logged.find("mode 0700"), std::string::npos) << _logged;

    fs::permissions(_socket.parent_path(), fs::perms::owner_all);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Listen looks at the path. The read at the end shows that an ordinary file is neither removed
    // nor overwritten.
    std::ofstream(_socket) << "kept";
    EXPECT_EQ(DeepLinkListener::Listen(_socket, "zarvo"), nullptr);
    EXPECT_NE(_logged.find("is not a socket"), std::string::npos) << _logged;
    std::ifstream kept(_socket);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(DeepLinkListenerTest, AWorldsFramesHandTheLinksOut) {
    const auto listener = DeepLinkListener::Listen(_socket, "zarvo");
    ASSERT_NE(listener, nullptr);
    // Declared after the listener and therefore destroyed before it, so the world does not outlive
    // the service it was given by reference.
    TestWorld world;
    world.world().AddFrameService(*listener);
    auto handover =
        std::async(std::launch::async, [this] { return DeepLinkSender::HandOver(_socket, LINK); });
    // Stops stepping as soon as the link has arrived. The sender can then finish only if its
    // answer went out in that same frame, since no further frame runs while the result is awaited.
    bwtest::StepUntil([&] { world.Step(); }, [&] { return !_received.empty(); });
    EXPECT_EQ(handover.get(), DeepLinkHandover::Delivered);
    EXPECT_EQ(_received, std::vector<std::string>{LINK});
}

} // namespace
