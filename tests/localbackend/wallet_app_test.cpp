#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class WalletAppTest : public BackendFixture {
protected:
    nlohmann::json Post(const std::string& path, const nlohmann::json& body, int status = 200) {
        const Reply reply = Send("POST", path, body.dump());
        EXPECT_EQ(reply.status, status) << path << ": " << reply.body;
        return reply.Json();
    }
    void Press(const std::string& session) {
        const auto pressed =
            _client->Post("/wallet/approve?session=" + session, "", "application/x-www-form-urlencoded");
        ASSERT_TRUE(pressed);
        EXPECT_EQ(pressed->status, 303);
    }
    std::string Connect(const std::string& session, const std::string& wallet) {
        Post("/wallet/connect", {{"session", session}, {"wallet", wallet}, {"dapp", "BreezeWay"}});
        Press(session);
        return Post("/wallet/status", {{"session", session}})["address"].get<std::string>();
    }
    nlohmann::json Sign(const std::string& session, const nlohmann::json& params) {
        const std::string id =
            Post("/wallet/request",
                 {{"session", session}, {"method", "personal_sign"}, {"params", params}})["request"];
        Press(session);
        return Post("/wallet/answer", {{"request", id}});
    }
};

TEST_F(WalletAppTest, ConnectionWaitsForTheButtonAndEachNameKeepsItsKey) {
    Post("/wallet/connect", {{"session", "s1"}, {"wallet", "anna"}, {"dapp", "BreezeWay"}});
    EXPECT_EQ(Post("/wallet/status", {{"session", "s1"}}),
              (nlohmann::json{{"address", nullptr}, {"pending", true}}));
    const auto page = _client->Get("/wallet/page?session=s1");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("BreezeWay asks to connect to the wallet anna"), std::string::npos);
    EXPECT_NE(page->body.find("action=\"/wallet/approve?session=s1\""), std::string::npos);
    Press("s1");
    const std::string address = Post("/wallet/status", {{"session", "s1"}})["address"];
    EXPECT_TRUE(address.starts_with("0x"));

    EXPECT_EQ(Connect("s2", "anna"), address);
    EXPECT_NE(Connect("s3", "ben"), address);
    // A session id is taken once; requests need an approved session.
    Post("/wallet/connect", {{"session", "s1"}, {"wallet", "ben"}, {"dapp", "x"}}, 409);
    Post("/wallet/connect", {{"session", "s4"}, {"wallet", "ben"}, {"dapp", "x"}});
    Post("/wallet/request",
         {{"session", "s4"}, {"method", "personal_sign"}, {"params", nlohmann::json::array()}}, 403);
    Post("/wallet/status", {{"session", "nope"}}, 404);
}

TEST_F(WalletAppTest, PersonalSignIsMadeWithTheWalletsKeyAndOtherRequestsAreRejected) {
    const std::string address = Connect("s1", "carla");
    const nlohmann::json signed_ = Sign("s1", {address, WELCOME});
    ASSERT_EQ(signed_["state"], "answered");
    EXPECT_EQ(L2Tools::EthSigner::RecoverPersonalMessageSigner(WELCOME, signed_["result"].get<std::string>()),
              address);

    EXPECT_EQ(Sign("s1", {"0x0000000000000000000000000000000000000001", WELCOME})["state"], "rejected");
    EXPECT_EQ(Sign("s1", {address})["state"], "rejected");
}

TEST_F(WalletAppTest, AWalletSetSoAnswersItsFirstSignatureWithAnEmptyText) {
    Post("/wallet/settings", {{"wallet", "dora"}, {"emptyFirstSignature", true}});
    const std::string address = Connect("s1", "dora");
    const nlohmann::json first = Sign("s1", {address, WELCOME});
    EXPECT_EQ(first, (nlohmann::json{{"state", "answered"}, {"result", ""}}));
    const nlohmann::json second = Sign("s1", {address, WELCOME});
    EXPECT_EQ(L2Tools::EthSigner::RecoverPersonalMessageSigner(WELCOME, second["result"].get<std::string>()),
              address);
}

} // namespace
} // namespace bw::test
