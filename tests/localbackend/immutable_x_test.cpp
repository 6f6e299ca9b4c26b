/*
 * Registers wallets over plain HTTP in two steps: the backend first hands out a message and a
 * payload hash to sign, then accepts the registration with an Ethereum and a Stark signature. The
 * tests spoil one signature at a time, register properly, and check that a registered wallet is
 * turned away by both routes.
 */
#include "sdk/l2/registration.hpp"
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

using L2Tools::Registration;

class ImmutableXTest : public BackendFixture {
protected:
    // A request that gets no response gives a default Reply, so the status checks fail instead of
    // reading an absent result.
    Reply Post(const std::string& path, const nlohmann::json& body) {
        httplib::Client raw("127.0.0.1", _backend->Port());
        const auto result = raw.Post(path.c_str(), body.dump(), "application/json");
        return result ? Reply{result->status, result->body} : Reply{};
    }
};

TEST_F(ImmutableXTest, RegistersAWalletOnceWithBothSignatures) {
    const TestWallet wallet(50);
    const auto stark = Registration::GenerateStarkWallet(*wallet.signer);
    const nlohmann::json ask{{"ether_key", wallet.Address()}, {"stark_key", stark.PublicKey()}};
    const auto signable = Post("/v1/signable-registration-offchain", ask);
    ASSERT_EQ(signable.status, 200) << signable.body;
    const std::string message = signable.Json()["signable_message"];
    const std::string payloadHash = signable.Json()["payload_hash"];

    // The two signatures cover different texts: the wallet signs the message, the Stark key signs
    // the payload hash.
    nlohmann::json registration{{"eth_signature", Registration::SignRaw(message, *wallet.signer)},
                                {"ether_key", wallet.Address()},
                                {"stark_key", stark.PublicKey()},
                                {"stark_signature", Registration::GetStarkSignature(payloadHash, stark)}};
    // A real signature by the right key, but over another hash. Each spoiled copy differs from the
    // good registration in one field.
    auto wrongStark = registration;
    wrongStark["stark_signature"] = Registration::GetStarkSignature("1234", stark);
    EXPECT_EQ(Post("/v1/users", wrongStark).status, 400);
    auto wrongEth = registration;
    // The right message signed by a different wallet than the one named in ether_key.
    wrongEth["eth_signature"] = Registration::SignRaw(message, *TestWallet(51).signer);
    EXPECT_EQ(Post("/v1/users", wrongEth).status, 400);

    // Succeeds only because the refused attempts above did not register the wallet.
    const auto registered = Post("/v1/users", registration);
    ASSERT_EQ(registered.status, 200) << registered.body;
    EXPECT_TRUE(registered.Json()["tx_hash"].is_string());
    EXPECT_EQ(Post("/v1/users", registration).status, 409);
    EXPECT_EQ(Post("/v1/signable-registration-offchain", ask).status, 409);
}

TEST_F(ImmutableXTest, RefusesMalformedKeys) {
    EXPECT_EQ(
        Post("/v1/signable-registration-offchain", {{"ether_key", "0x12"}, {"stark_key", "0x1"}}).status,
        400);
    // The address is well formed here, but the Stark key and both signatures are absent.
    EXPECT_EQ(Post("/v1/users", {{"ether_key", TestWallet(52).Address()}}).status, 400);
}

} // namespace
} // namespace bw::test
