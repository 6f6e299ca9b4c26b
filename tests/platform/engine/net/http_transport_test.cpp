/*
 * Runs HTTP requests through the transport against a loopback server and checks how each one ends.
 * Sending only queues work; frame steps or direct polls carry the transfers on and run the
 * callbacks. The cases cover result kinds, body limits, the bytes put on the wire and timeouts.
 * The later ones destroy a request, or the transport itself, while a transfer is open, and let
 * callbacks release requests or throw.
 */
#include "platform/engine/net/http_request.hpp"
#include "platform/engine/net/http_transport.hpp"
#include "tests/common/gzip.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/common/poll_until.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

using bwtest::LoopbackHttpServer;
using bwtest::ScriptedAnswer;

// Steps the transport like the frame loop does until the predicate holds; returns the frames it took.
template <typename Predicate>
int StepFramesUntil(HttpTransport& transport, Predicate done) {
    // A fresh clock for each call, advanced before every step so that no two steps of one call
    // share a frame number.
    FrameTime time;
    return bwtest::StepUntil(
        [&] {
            ++time.frameCount;
            transport.StepFrame(time);
        },
        done);
}

// Sends the request and steps frames until it is done; returns how often its callback ran.
int SendAndFinish(HttpTransport& transport, HttpRequest& request) {
    // The callback holds this local by reference, so the function must not return before the
    // request is done.
    int calls = 0;
    request.Send(transport, [&](HttpRequest& done) {
        ++calls;
        // The callback must be given the caller's own request, not a copy of it.
        EXPECT_EQ(&done, &request);
    });
    StepFramesUntil(transport, [&] { return request.IsDone(); });
    return calls;
}

// One scripted answer and the outcome it must lead to. The name becomes part of the test's name,
// so it must be unique and made of letters and digits.
struct ResultCase {
    const char* name;
    ScriptedAnswer answer;
    HttpResult result;
    long status;
    const char* error;
};

class HttpTransportResults : public testing::TestWithParam<ResultCase> {};

TEST_P(HttpTransportResults, StatusDecidesTheResultKindAndTheBodyOfSuccessIsKept) {
    LoopbackHttpServer server;
    server.Answer("/thing", GetParam().answer);
    HttpTransport transport;
    HttpRequest request("GET", server.BaseUrl() + "thing");

    // Exactly one call: a callback that is skipped or repeated fails here.
    EXPECT_EQ(SendAndFinish(transport, request), 1);
    EXPECT_EQ(request.Result(), GetParam().result);
    EXPECT_EQ(request.ResponseCode(), GetParam().status);
    EXPECT_EQ(request.Error(), GetParam().error);
    if (GetParam().result == HttpResult::Success) {
        const std::string& body = request.DownloadText();
        EXPECT_EQ(body, GetParam().answer.body);
        // An empty body, as with 204, needs no spare room. Any other must leave at least
        // DOWNLOAD_SPARE_BYTES allocated past its end.
        if (!body.empty()) {
            EXPECT_GE(body.capacity() - body.size(), HttpRequest::DOWNLOAD_SPARE_BYTES);
        }
    }
    EXPECT_EQ(transport.InFlightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, HttpTransportResults,
    testing::Values(
        ResultCase{"Ok", {200, "{\"a\":1}"}, HttpResult::Success, 200, ""},
        ResultCase{"NoContent", {204, ""}, HttpResult::Success, 204, ""},
        // Arrives in many pieces, each of which must keep the spare capacity.
        ResultCase{"LargeBody", {200, std::string(3 << 20, 'x')}, HttpResult::Success, 200, ""},
        ResultCase{"BadRequest", {400, "nope"}, HttpResult::ProtocolError, 400, "HTTP/1.1 400 Bad Request"},
        ResultCase{"NotFound", {404, ""}, HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        ResultCase{"ServerError",
                   {500, "{}"},
                   HttpResult::ProtocolError,
                   500,
                   "HTTP/1.1 500 Internal Server Error"}),
    [](const auto& info) { return info.param.name; });

// 1048576 bytes. The error text expected below spells this number out, so the two have to change
// together.
constexpr std::size_t LIMIT = std::size_t{1} << 20;

struct LimitCase {
    const char* name;
    ScriptedAnswer answer;
    // Whether the unpacked body stays within the limit; the size on the wire does not count.
    bool fits;
};

class HttpTransportDownloadLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(HttpTransportDownloadLimit, BodyPastTheLimitOnceUnpackedEndsAsAConnectionError) {
    LoopbackHttpServer server;
    server.Answer("/big", GetParam().answer);
    HttpTransport transport;
    HttpRequest request("GET", server.BaseUrl() + "big");
    request.SetMaxDownloadBytes(LIMIT);

    EXPECT_EQ(SendAndFinish(transport, request), 1);
    if (GetParam().fits) {
        EXPECT_EQ(request.Result(), HttpResult::Success) << request.Error();
        // A body of exactly the limit is accepted whole; the first byte beyond it is what fails.
        EXPECT_EQ(request.DownloadText().size(), LIMIT);
    } else {
        EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
        EXPECT_EQ(request.Error(), "Response body exceeds the limit of 1048576 bytes");
        // What arrived before the limit was passed is dropped, so no caller can take a cut-off
        // body for a whole one.
        EXPECT_TRUE(request.DownloadText().empty());
    }
    EXPECT_EQ(transport.InFlightCount(), 0u);
}

// The plain answers announce their length; the packed ones are a few kilobytes that curl unpacks.
INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpTransportDownloadLimit,
    testing::Values(
        LimitCase{"PlainAtTheLimit", {200, std::string(LIMIT, 'x'), "application/octet-stream"}, true},
        LimitCase{"PlainPastTheLimit", {200, std::string(LIMIT + 1, 'x'), "application/octet-stream"}, false},
        LimitCase{"GzipAtTheLimit",
                  {200, bwtest::Gzip(std::string(LIMIT, 'x')), "application/octet-stream", "gzip"},
                  true},
        LimitCase{"GzipFarPastTheLimit",
                  {200, bwtest::Gzip(std::string(64 * LIMIT, ' ')), "application/octet-stream", "gzip"},
                  false}),
    [](const auto& info) { return info.param.name; });

TEST(HttpTransport, RefusedConnectionIsAConnectionErrorWithText) {
    std::string url;
    {
        // Lives just long enough to yield an address. Once the scope ends nothing listens on that
        // port, and connecting to it is refused.
        LoopbackHttpServer gone;
        url = gone.BaseUrl();
    }
    HttpTransport transport;
    HttpRequest request("GET", url);
    request.Send(transport);
    StepFramesUntil(transport, [&] { return request.IsDone(); });

    EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
    EXPECT_FALSE(request.Error().empty());
    // No response line ever arrived, so there is no status and the code stays 0.
    EXPECT_EQ(request.ResponseCode(), 0);
}

TEST(HttpTransport, SendsMethodBodyAndHeadersAsGiven) {
    LoopbackHttpServer server;
    HttpTransport transport;
    HttpRequest post("POST", server.BaseUrl() + "items?x=1");
    post.SetUploadBody("{\"name\": \"é\"}");
    post.SetRequestHeader("Content-Type", "application/json");
    // Header names are compared without regard to case, so the second call replaces the first
    // value. The server must see one header holding "second".
    post.SetRequestHeader("X-API-KEY", "first");
    post.SetRequestHeader("x-api-key", "second");
    // A POST without a body: it must still announce a length of 0 and must not invent a content
    // type.
    HttpRequest emptyPost("POST", server.BaseUrl() + "claim");
    HttpRequest get("GET", server.BaseUrl() + "list");
    HttpRequest patch("PATCH", server.BaseUrl() + "one");
    patch.SetUploadBody("{\"read\": true}");
    HttpRequest remove("DELETE", server.BaseUrl() + "one");
    // All five are sent before the first poll, so they are in flight together.
    for (HttpRequest* request : {&post, &emptyPost, &get, &patch, &remove}) {
        request->Send(transport);
    }
    StepFramesUntil(transport, [&] { return transport.InFlightCount() == 0; });

    auto received = server.Received();
    ASSERT_EQ(received.size(), 5u);
    // Requests in flight together may arrive in any order, so they are looked up by method and
    // target. The method is needed in the key because PATCH and DELETE share the target /one.
    std::map<std::string, bwtest::ReceivedRequest> byMethodAndTarget;
    for (auto& r : received) {
        byMethodAndTarget[r.method + " " + r.target] = r;
    }
    const auto& p = byMethodAndTarget.at("POST /items?x=1");
    EXPECT_EQ(p.body, "{\"name\": \"é\"}");
    EXPECT_EQ(p.Header("Content-Type"), "application/json");
    EXPECT_EQ(p.HeaderCount("X-API-KEY"), 1u);
    EXPECT_EQ(p.Header("X-API-KEY"), "second");
    // With an Expect header the client would hold the body back until the server sent an interim
    // answer, which costs a round trip.
    EXPECT_FALSE(p.HasHeader("Expect"));

    const auto& e = byMethodAndTarget.at("POST /claim");
    EXPECT_EQ(e.body, "");
    EXPECT_FALSE(e.HasHeader("Content-Type"));
    EXPECT_EQ(e.Header("Content-Length"), "0");

    const auto& g = byMethodAndTarget.at("GET /list");
    EXPECT_FALSE(g.HasHeader("Content-Type"));
    EXPECT_EQ(g.body, "");

    EXPECT_EQ(byMethodAndTarget.at("PATCH /one").body, "{\"read\": true}");
    EXPECT_FALSE(byMethodAndTarget.at("DELETE /one").HasHeader("Content-Type"));
}

TEST(HttpTransport, StalledServerNeverHoldsUpTheFramesAndEndsAtTheTimeout) {
    LoopbackHttpServer server;
    server.Stall();
    // The total limit is the shorter one. The loopback connection opens quickly, so it is the
    // missing answer that runs into the 300 ms.
    HttpTransport transport(HttpTimeouts{.connectMs = 1'000, .totalMs = 300});
    HttpRequest request("GET", server.BaseUrl() + "slow");
    request.Send(transport);
    const int frames = StepFramesUntil(transport, [&] { return request.IsDone(); });

    EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
    EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
    // A transport that waited for the answer inside a frame would have finished in one or two.
    EXPECT_GT(frames, 10);
}

TEST(HttpTransport, DestroyedRequestIsAbortedWithoutItsCallback) {
    LoopbackHttpServer server;
    server.Stall();
    HttpTransport transport;
    bool called = false;
    auto request = std::make_unique<HttpRequest>("GET", server.BaseUrl() + "never");
    request->Send(transport, [&](HttpRequest&) { called = true; });
    // Waits until the server has seen the request, so that the reset below hits a transfer truly
    // under way and not one still queued.
    StepFramesUntil(transport, [&] { return !server.Received().empty(); });
    request.reset();

    EXPECT_EQ(transport.InFlightCount(), 0u);
    // One more poll gives a leftover completion the chance to call back wrongly.
    transport.Poll();
    EXPECT_FALSE(called);
}

TEST(HttpTransport, CallbackMayReleaseItsRequestAndStartAnother) {
    LoopbackHttpServer server;
    server.Answer("/second", {200, "two"});
    HttpTransport transport;
    auto first = std::make_unique<HttpRequest>("GET", server.BaseUrl() + "first");
    std::unique_ptr<HttpRequest> second;
    first->Send(transport, [&](HttpRequest&) {
        // Destroys the request whose callback is running. The lambda goes on using its captures
        // afterwards, so the callable must outlive the request, and the transport must not touch
        // the request once the callback returns.
        first.reset();
        second = std::make_unique<HttpRequest>("GET", server.BaseUrl() + "second");
        second->Send(transport);
    });
    // The second request does not exist until the first callback has run, hence the null check
    // before asking whether it is done.
    StepFramesUntil(transport, [&] { return second && second->IsDone(); });

    EXPECT_EQ(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->DownloadText(), "two");
}

TEST(HttpTransport, ThrowingCallbackReachesTheFrameLoopAndStrandsNoOtherRequest) {
    LoopbackHttpServer server;
    HttpTransport transport;
    HttpRequest throwing("GET", server.BaseUrl() + "a");
    HttpRequest calm("GET", server.BaseUrl() + "b");
    bool calmCalled = false;
    throwing.Send(transport, [](HttpRequest&) { throw std::runtime_error("callback failed"); });
    calm.Send(transport, [&](HttpRequest&) { calmCalled = true; });
    int thrown = 0;
    FrameTime time;
    // The frame's own poll is where the exception comes out, whichever frame finishes the transfers.
    bwtest::StepUntil(
        [&] {
            ++time.frameCount;
            // Caught inside the step, so that stepping goes on and the other request can still
            // finish.
            try {
                transport.StepFrame(time);
            } catch (const std::runtime_error&) {
                ++thrown;
            }
        },
        [&] { return throwing.IsDone() && calm.IsDone(); });

    // The exception must come out of one frame only: zero would mean it was swallowed, two that
    // the callback ran again.
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(calmCalled);
    EXPECT_EQ(transport.InFlightCount(), 0u);
}

TEST(HttpTransport, ShutDownTransportEndsItsRequestsAsConnectionErrors) {
    LoopbackHttpServer server;
    server.Stall();
    // Declared before the transport's scope, so it outlives the transport and its result can be
    // read after the shutdown.
    HttpRequest request("GET", server.BaseUrl() + "never");
    {
        HttpTransport transport;
        request.Send(transport);
        transport.Poll();
    }
    EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
}

} // namespace
} // namespace engine
