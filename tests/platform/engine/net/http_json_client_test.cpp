/*
 * Drives a JSON client against a loopback server and checks what its tasks report. A post only
 * starts the transfer, and the task moves on while the test polls the shared transport. One case
 * ends with a success answer, one with an error status, and one with the client destroyed before
 * any answer came.
 */
#include "platform/engine/net/json_http_client.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/common/poll_until.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using bwtest::LoopbackHttpServer;

// Polls the transport by hand, as the task has nothing else here to carry it forward.
template <class T>
void PollUntilCompleted(HttpTransport& transport, const Task<T>& task) {
    bwtest::StepUntil([&] { transport.Poll(); }, [&] { return task.IsCompleted(); });
}

TEST(JsonHttpClient, PostsJsonAndCompletesWithTheAnswer) {
    LoopbackHttpServer server;
    server.Answer("/v1/users", {200, R"({"tx_hash":"0x1"})"});
    HttpTransport transport;
    JsonHttpClient client(transport);
    Task<HttpResponse> task = client.PostJson(server.BaseUrl() + "v1/users", R"({"ether_key":"0xabc"})");
    // No poll has run yet, so the post must have returned without waiting for the answer.
    EXPECT_FALSE(task.IsCompleted());
    PollUntilCompleted(transport, task);

    ASSERT_TRUE(task.IsCompleted());
    const HttpResponse& response = task.Result();
    EXPECT_TRUE(response.IsSuccessStatus());
    EXPECT_EQ(response.body, R"({"tx_hash":"0x1"})");
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"ether_key":"0xabc"})");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
}

TEST(JsonHttpClient, ErrorStatusCompletesWithThatStatusNotAFault) {
    LoopbackHttpServer server;
    server.Answer("/v1/users", {409, R"({"message":"exists"})"});
    HttpTransport transport;
    JsonHttpClient client(transport);
    Task<HttpResponse> task = client.PostJson(server.BaseUrl() + "v1/users", "{}");
    PollUntilCompleted(transport, task);

    ASSERT_TRUE(task.IsCompleted());
    // A 409 is still an answer: the task completes normally, and the caller has to look at the
    // status.
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.Result().IsSuccessStatus());
    EXPECT_EQ(task.Result().statusCode, 409);
    EXPECT_EQ(task.Result().result, HttpResult::ProtocolError);
}

TEST(JsonHttpClient, DestroyedClientCancelsWhatIsInFlight) {
    LoopbackHttpServer server;
    server.Stall();
    HttpTransport transport;
    // Declared outside the scope so that it outlives the client and can still be asked for its
    // state.
    Task<HttpResponse> task;
    {
        JsonHttpClient client(transport);
        task = client.PostJson(server.BaseUrl() + "v1/users", "{}");
        transport.Poll();
    }
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(transport.InFlightCount(), 0u);
}

} // namespace
} // namespace engine
