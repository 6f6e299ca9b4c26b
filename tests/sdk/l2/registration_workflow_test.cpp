/*
 * Runs the off-chain registration workflow from start to finish against a scripted HTTP server on
 * loopback. The fixture steps engine frames until the returned task completes, because the answers
 * are delivered by frames and not by blocking. The workflow posts both public keys, signs the
 * message and the hash from the first answer, posts the signatures, and returns the transaction
 * from the second answer. Tests script the server before they start the workflow and read the
 * recorded requests after the task is done.
 */
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/http_service.hpp"
#include "sdk/l2/registration.hpp"
#include "tests/common/loopback_http_server.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace bw::L2Tools {
namespace {

using bwtest::LoopbackHttpServer;
using bwtest::ScriptedAnswer;

// The prefix belongs to this constant; the test of RegisterUserOffChain cuts it off with substr(2)
// to pass the bare digits.
constexpr std::string_view ETH_KEY = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
const std::string SIGNABLE_PATH(Registration::IMMUTABLE_X_API_SIGNABLE_REGISTRATION_OFFCHAIN);
const std::string USERS_PATH(Registration::IMMUTABLE_X_API_USERS);
constexpr std::string_view SIGNABLE_MESSAGE = "Only sign this key linking request from Immutable X";
// These are 64 digits with one leading zero, so 63 count, which is the longest hash that Stark
// signing accepts.
constexpr std::string_view PAYLOAD_HASH =
    "0x04a9a2cbbd1f4fba0dd4bba6d2dc1b9ec5cb0ff4a3c1f0e6a0b8d5a4e5b2b1c0";

// The hash is pasted into the JSON without escaping, so an argument must not contain quotes or
// backslashes. Another hash is passed to provoke a signing failure.
std::string SignableAnswer(std::string_view payloadHash = PAYLOAD_HASH) {
    return R"({"signable_message":")" + std::string(SIGNABLE_MESSAGE) + R"(","payload_hash":")" +
           std::string(payloadHash) + R"("})";
}

// A world whose frames step the HTTP transport, and a scripted Immutable X on loopback.
class RegistrationWorkflow : public testing::Test {
protected:
    // Steps frames like the frame loop until the task is done; the wall-clock limit only stops a hang.
    template <class T>
    void RunUntilDone(const engine::Task<T>& task) {
        // The steady clock keeps the limit right even if the system time is changed during the
        // run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
            // The frame time is simulated, so the world's clock runs apart from the real one; the
            // short sleep below gives the server's answers time to arrive without a busy loop.
            _world.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves just this function, and that is also why it returns void. The
        // calling test carries on unless it checks for itself.
        ASSERT_TRUE(task.IsCompleted());
    }

    std::string FailureOf(const engine::Task<RegisterUserResponse>& task) {
        RunUntilDone(task);
        try {
            // Result throws the failure stored in the task, which is how an asynchronous error
            // reaches the catch below.
            task.Result();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }

    engine::Task<RegisterUserResponse> StartWorkflow() {
        return _registration.RegisterOffchainWorkflow(_signer, _wallet);
    }

    // The server goes last: it waits for idle kept-alive connections, which go with the world's transport.
    LoopbackHttpServer _server;
    // Members are built in the order of declaration. The world has to exist before _registration
    // asks for the current HTTP service, and _signer before _wallet, which is derived from it.
    engine::World _world;
    Registration _registration{_server.BaseUrl(), engine::HttpService::Current()};
    EthSigner _signer = Registration::CreateEthSigner(ETH_KEY);
    StarkWallet _wallet = Registration::GenerateStarkWallet(_signer);
};

TEST_F(RegistrationWorkflow, PostsBothBodiesInOrderAndReturnsTheTransaction) {
    _server.Answer(SIGNABLE_PATH, {200, SignableAnswer()});
    _server.Answer(USERS_PATH, {200, R"({"tx_hash":"0xabc"})"});

    const engine::Task<RegisterUserResponse> task = StartWorkflow();
    EXPECT_FALSE(task.IsCompleted()) << "the answer arrives in a later frame";
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> resumedOn;
    // The continuation is attached while the task is still pending, so it records the thread that
    // completes the task. It has to be the thread that steps the frames, since callers touch the
    // world from there.
    task.Then([&](const auto&) { resumedOn = std::this_thread::get_id(); });
    RunUntilDone(task);

    ASSERT_EQ(task.Result().TxHash, "0xabc");
    EXPECT_EQ(resumedOn, mainThread);
    const std::vector<bwtest::ReceivedRequest> received = _server.Received();
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, SIGNABLE_PATH);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    // The body is compared as text, which fixes the order of the members and the compact form as
    // well as the values.
    EXPECT_EQ(received[0].body,
              R"({"ether_key":")" + _signer.Address() + R"(","stark_key":")" + _wallet.PublicKey() + R"("})");

    EXPECT_EQ(received[1].target, USERS_PATH);
    // The expected signatures are computed again here, so the comparison relies on signing being
    // deterministic: the same key and message must give the same text.
    const std::string ethSignature = Registration::SignRaw(SIGNABLE_MESSAGE, _signer);
    const std::string starkSignature = Registration::GetStarkSignature(PAYLOAD_HASH, _wallet);
    EXPECT_EQ(received[1].body, R"({"eth_signature":")" + ethSignature + R"(","ether_key":")" +
                                    _signer.Address() + R"(","stark_key":")" + _wallet.PublicKey() +
                                    R"(","stark_signature":")" + starkSignature + R"("})");
    // What the receiving side checks: both signatures belong to the registered keys.
    EXPECT_EQ(Registration::RecoverEthSignerAddress(SIGNABLE_MESSAGE, ethSignature), _signer.Address());
    EXPECT_TRUE(Registration::VerifyStarkSignature(PAYLOAD_HASH, starkSignature, _wallet.PublicKey()));
}

// One scripted exchange that must fail, with the number of requests it may cause.
struct FailureCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    ScriptedAnswer signable;
    // Left empty in the cases where the first answer already ends the workflow.
    ScriptedAnswer users;
    // 1 when the first answer or its signing fails, 2 when the second answer is the one refused.
    std::size_t requests;
    std::string message;
};

class RegistrationWorkflowFailures : public RegistrationWorkflow,
                                     public testing::WithParamInterface<FailureCase> {};

TEST_P(RegistrationWorkflowFailures, FailWithTheReasonAndStopThere) {
    _server.Answer(SIGNABLE_PATH, GetParam().signable);
    _server.Answer(USERS_PATH, GetParam().users);
    EXPECT_EQ(FailureOf(StartWorkflow()), GetParam().message);
    // The count proves that signatures are not sent after a bad first answer.
    EXPECT_EQ(_server.Received().size(), GetParam().requests);
}

const std::string STATUS_ERROR = "Response status code does not indicate success: ";

// An empty body and a JSON null are reported alike, and spaces around null make no difference. The
// hash of 64 f digits arrives in a valid answer and fails later, in signing, yet still before the
// second request. Status 201 passes as success, so that case fails on its body.
INSTANTIATE_TEST_SUITE_P(
    Answers, RegistrationWorkflowFailures,
    testing::Values(
        FailureCase{"SignableBadRequest", {400, R"({"message":"bad"})"}, {}, 1, STATUS_ERROR + "400"},
        FailureCase{"SignableNull", {200, "null"}, {}, 1, "Invalid signable registration off chain response"},
        FailureCase{"SignableEmpty", {200, ""}, {}, 1, "Invalid signable registration off chain response"},
        FailureCase{
            "SignableWithoutHash",
            {200, R"({"signable_message":"m"})"},
            {},
            1,
            "Invalid signable registration off chain response: required member \"payload_hash\" is missing"},
        FailureCase{"HashTooLong",
                    {200, SignableAnswer("0x" + std::string(64, 'f'))},
                    {},
                    1,
                    "Invalid message length"},
        FailureCase{"UsersConflict",
                    {200, SignableAnswer()},
                    {409, R"({"code":"conflict"})"},
                    2,
                    STATUS_ERROR + "409"},
        FailureCase{"UsersBadRequest", {200, SignableAnswer()}, {400, "{}"}, 2, STATUS_ERROR + "400"},
        FailureCase{
            "UsersNull", {200, SignableAnswer()}, {201, " null "}, 2, "Invalid register user response"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RegistrationWorkflow, PathsStartAtTheHostRootOfABaseWithAPath) {
    // The answers are scripted at the plain paths, so a request that kept "api/v2/" would not find
    // them.
    Registration withPath(_server.BaseUrl() + "api/v2/", engine::HttpService::Current());
    _server.Answer(SIGNABLE_PATH, {200, SignableAnswer()});
    _server.Answer(USERS_PATH, {200, R"({"tx_hash":"t"})"});
    const engine::Task<RegisterUserResponse> task = withPath.RegisterOffchainWorkflow(_signer, _wallet);
    RunUntilDone(task);
    EXPECT_EQ(task.Result().TxHash, "t");
    // The leading slash of the path replaces the whole path of the base: "/api/" disappears, while
    // host and port stay.
    EXPECT_EQ(Registration::ResolveUrl("http://h:1/api/", "/v1/users"), "http://h:1/v1/users");
    EXPECT_EQ(Registration::ResolveUrl("http://h:1", "/v1/users"), "http://h:1/v1/users");
}

TEST_F(RegistrationWorkflow, RegisterUserOffChainDerivesBothKeysFromThePrivateKey) {
    _server.Answer(SIGNABLE_PATH, {200, SignableAnswer()});
    _server.Answer(USERS_PATH, {200, R"({"tx_hash":"t"})"});
    const engine::Task<RegisterUserResponse> task =
        _registration.RegisterUserOffChain(std::string(ETH_KEY.substr(2)));
    RunUntilDone(task);
    ASSERT_NO_THROW(task.Result());
    const std::vector<bwtest::ReceivedRequest> received = _server.Received();
    ASSERT_EQ(received.size(), 2U);
    // The fixture's keys come from the prefixed form of the same private key, so a match shows
    // that both were derived from the bare digits.
    EXPECT_NE(received[0].body.find(R"("stark_key":")" + _wallet.PublicKey() + "\""), std::string::npos);
    EXPECT_NE(received[1].body.find(R"("ether_key":")" + _signer.Address() + "\""), std::string::npos);
}

TEST_F(RegistrationWorkflow, RefusedConnectionFailsWithTheTransportText) {
    std::string url;
    {
        // The server lives just for this block. Once it is destroyed nothing listens at its
        // address, so the connection is refused.
        const LoopbackHttpServer gone;
        url = gone.BaseUrl();
    }
    Registration unreachable(url, engine::HttpService::Current());
    const engine::Task<RegisterUserResponse> task = unreachable.RegisterOffchainWorkflow(_signer, _wallet);
    const std::string failure = FailureOf(task);
    EXPECT_FALSE(failure.empty());
    // No answer arrived, so the text must come from the transport and not from the check of the
    // status code.
    EXPECT_EQ(failure.find(STATUS_ERROR), std::string::npos) << failure;
    EXPECT_NE(failure, "no failure");
}

} // namespace
} // namespace bw::L2Tools
