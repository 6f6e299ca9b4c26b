/*
 * Plays both sides of the wallet app over HTTP: the game, which posts JSON to connect, poll the
 * status, ask for a signature and fetch the answer, and the player, who loads the page and presses
 * approve or reject. Connections and requests wait for a button, so the order is connect, press,
 * status, and then request, press, answer. Signatures are checked by recovering the signer's
 * address from the message and comparing it with the address the connection gave.
 */
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

// Connect and Sign run a whole exchange with the button press in it; Post and Ask do only the
// game's part and leave the press to the test.
class WalletAppTest : public BackendFixture {
protected:
    // A wrong status is recorded but does not stop the test; the body is parsed and returned
    // either way, for expected refusals too.
    nlohmann::json Post(const std::string& path, const nlohmann::json& body, int status = 200) {
        const Reply reply = Send("POST", path, body.dump());
        EXPECT_EQ(reply.status, status) << path << ": " << reply.body;
        return reply.Json();
    }
    // Posts what a button of the page would. The 303 is visible only while the client does not
    // follow redirects. The session goes into the URL as it is, so callers pass ids that need no
    // escaping.
    void Press(const std::string& session, const std::string& button = "approve") {
        const auto pressed = _client->Post("/wallet/" + button + "?session=" + session, "",
                                           "application/x-www-form-urlencoded");
        ASSERT_TRUE(pressed);
        EXPECT_EQ(pressed->status, 303);
    }
    std::string Connect(const std::string& session, const std::string& wallet) {
        Post("/wallet/connect", {{"session", session}, {"wallet", wallet}, {"dapp", "BreezeWay"}});
        Press(session);
        // The address is null until the connection is approved, and reading null as a string
        // throws, so a press without effect cannot go unnoticed.
        return Post("/wallet/status", {{"session", session}})["address"].get<std::string>();
    }
    // Returns the id of the request, which stays open, so a test can look at the page before it
    // presses.
    std::string Ask(const std::string& session, const nlohmann::json& params) {
        return Post("/wallet/request",
                    {{"session", session}, {"method", "personal_sign"}, {"params", params}})["request"];
    }
    // The press names the session and not the request, so this suits a session with no earlier
    // request still waiting.
    nlohmann::json Sign(const std::string& session, const nlohmann::json& params,
                        const std::string& button = "approve") {
        const std::string id = Ask(session, params);
        Press(session, button);
        return Post("/wallet/answer", {{"request", id}});
    }
    std::string PageOf(const std::string& session) {
        const auto page = _client->Get("/wallet/page?session=" + session);
        EXPECT_TRUE(page && page->status == 200);
        // Without an answer the text is empty, so the callers' searches run on a valid string; the
        // failure is already recorded above.
        return page ? page->body : "";
    }
};

TEST_F(WalletAppTest, ConnectionWaitsForTheButtonAndEachNameKeepsItsKey) {
    Post("/wallet/connect", {{"session", "s1"}, {"wallet", "anna"}, {"dapp", "BreezeWay"}});
    // The whole object is compared: while the connection waits, the address must be present and
    // null, not left out.
    EXPECT_EQ(Post("/wallet/status", {{"session", "s1"}}),
              (nlohmann::json{{"address", nullptr}, {"pending", true}}));
    const std::string page = PageOf("s1");
    EXPECT_NE(page.find("BreezeWay asks to connect to the wallet anna"), std::string::npos);
    EXPECT_NE(page.find("action=\"/wallet/approve?session=s1\""), std::string::npos);
    EXPECT_NE(page.find("formaction=\"/wallet/reject?session=s1\""), std::string::npos);
    Press("s1");
    const std::string address = Post("/wallet/status", {{"session", "s1"}})["address"];
    EXPECT_TRUE(address.starts_with("0x"));

    // A new session with the same wallet name gets the same address, so the key belongs to the
    // name and not to the session.
    EXPECT_EQ(Connect("s2", "anna"), address);
    EXPECT_NE(Connect("s3", "ben"), address);
    // A session id is taken once; requests need an approved session.
    Post("/wallet/connect", {{"session", "s1"}, {"wallet", "ben"}, {"dapp", "x"}}, 409);
    // s4 exists but no button was pressed, which gives 403; an id that was never connected gives
    // 404 below.
    Post("/wallet/connect", {{"session", "s4"}, {"wallet", "ben"}, {"dapp", "x"}});
    Post("/wallet/request",
         {{"session", "s4"}, {"method", "personal_sign"}, {"params", nlohmann::json::array()}}, 403);
    Post("/wallet/status", {{"session", "nope"}}, 404);
}

TEST_F(WalletAppTest, PersonalSignIsMadeWithTheWalletsKeyAndOtherRequestsAreRejected) {
    const std::string address = Connect("s1", "carla");
    // The parameters are the address first and then the message. The underscore is needed because
    // signed is a C++ keyword.
    const nlohmann::json signed_ = Sign("s1", {address, WELCOME});
    ASSERT_EQ(signed_["state"], "answered");
    EXPECT_EQ(L2Tools::EthSigner::RecoverPersonalMessageSigner(WELCOME, signed_["result"].get<std::string>()),
              address);

    // Approve is pressed both times and the answer is still a rejection: first the address is not
    // this wallet's, then the message is missing.
    EXPECT_EQ(Sign("s1", {"0x0000000000000000000000000000000000000001", WELCOME})["state"], "rejected");
    EXPECT_EQ(Sign("s1", {address})["state"], "rejected");
}

TEST_F(WalletAppTest, AWalletSetSoAnswersItsFirstSignatureWithAnEmptyText) {
    // The setting is stored under the wallet's name before any session exists, and holds for the
    // session connected afterwards.
    Post("/wallet/settings", {{"wallet", "dora"}, {"emptyFirstSignature", true}});
    const std::string address = Connect("s1", "dora");
    const nlohmann::json first = Sign("s1", {address, WELCOME});
    // An empty result still counts as answered, unlike a rejection, whose result is null.
    EXPECT_EQ(first, (nlohmann::json{{"state", "answered"}, {"result", ""}}));
    const nlohmann::json second = Sign("s1", {address, WELCOME});
    EXPECT_EQ(L2Tools::EthSigner::RecoverPersonalMessageSigner(WELCOME, second["result"].get<std::string>()),
              address);
}

TEST_F(WalletAppTest, ThePageShowsTheWalletAndTheExactMessageToSign) {
    const std::string address = Connect("s1", "erin");
    Ask("s1", {address, WELCOME});
    const std::string page = PageOf("s1");
    EXPECT_NE(page.find("<strong>erin</strong>"), std::string::npos);
    // The address is shortened to its first six characters, an ellipsis and its last four. The
    // angle brackets around it make sure that this is the element's whole text.
    EXPECT_NE(page.find(">" + address.substr(0, 6) + "\u2026" + address.substr(address.size() - 4) + "<"),
              std::string::npos);
    EXPECT_NE(page.find("<pre class=\"message\">" + std::string(WELCOME) + "</pre>"), std::string::npos);
    EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
    Press("s1");
    EXPECT_NE(PageOf("s1").find("Nothing to approve."), std::string::npos);
}

TEST_F(WalletAppTest, EveryValueOnThePageIsEscaped) {
    // Holds angle brackets and both kinds of quotes, and serves as wallet name, game name and
    // message, so each place where the page prints one of them is tried.
    const std::string attack = "<script>alert(\"x\")</script>'";
    const std::string escaped = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&#39;";
    Post("/wallet/connect", {{"session", "s1"}, {"wallet", attack}, {"dapp", attack}});
    EXPECT_NE(PageOf("s1").find(escaped + " asks to connect to the wallet " + escaped), std::string::npos);
    Press("s1");
    const std::string address = Post("/wallet/status", {{"session", "s1"}})["address"];
    Ask("s1", {address, attack});
    const std::string page = PageOf("s1");
    EXPECT_NE(page.find("<strong>" + escaped + "</strong>"), std::string::npos);
    EXPECT_NE(page.find("<pre class=\"message\">" + escaped + "</pre>"), std::string::npos);
    // Looks for any script tag at all, so the page may not have one of its own either.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("alert(\""), std::string::npos);
    // A session made by a game is any text: its buttons still name it.
    Post("/wallet/connect", {{"session", "a\"b&c"}, {"wallet", "w"}, {"dapp", "d"}});
    // The id is a"b&c. The button's address must encode it again, as a bare ampersand would end
    // the parameter and leave only a"b.
    EXPECT_NE(PageOf("a%22b%26c").find("action=\"/wallet/approve?session=a%22b%26c\""), std::string::npos);
}

TEST_F(WalletAppTest, RejectRefusesTheConnectionOrTheOldestRequest) {
    Post("/wallet/connect", {{"session", "s1"}, {"wallet", "fred"}, {"dapp", "BreezeWay"}});
    Press("s1", "reject");
    Post("/wallet/status", {{"session", "s1"}}, 403);
    Post("/wallet/request", {{"session", "s1"}, {"method", "personal_sign"}, {"params", {"0x1", WELCOME}}},
         403);
    EXPECT_NE(PageOf("s1").find("Connection rejected"), std::string::npos);
    // A rejected connection stays rejected.
    Press("s1");
    Post("/wallet/status", {{"session", "s1"}}, 403);

    // The same wallet can connect in a new session, so the rejection was tied to s1 and not to the
    // name.
    const std::string address = Connect("s2", "fred");
    EXPECT_EQ(Sign("s2", {address, WELCOME}, "reject"),
              (nlohmann::json{{"state", "rejected"}, {"result", nullptr}}));
    // The next request is the player's to answer again.
    const nlohmann::json signed_ = Sign("s2", {address, WELCOME});
    ASSERT_EQ(signed_["state"], "answered");
    EXPECT_EQ(L2Tools::EthSigner::RecoverPersonalMessageSigner(WELCOME, signed_["result"].get<std::string>()),
              address);
}

} // namespace
} // namespace bw::test
