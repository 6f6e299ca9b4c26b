/*
 * Sends web requests to a loopback server and checks what reaches the callback, what is logged and
 * which headers go out. The failure fixture holds the shared rule that a failed request calls back
 * once with none and writes a single warning or error; its table runs that rule over refused
 * connections, bad statuses, unusable bodies and bodies over the size limit. Single tests then
 * cover a missing token, exceptions, timeouts, stopped routines and secrets in the log. Requests
 * advance only while the test steps frames, so each test starts a request and then steps until its
 * condition holds.
 */
#include "sdk/api/api_auth.hpp"
#include "sdk/api/api_internet.hpp"
#include "sdk/model/account_records.hpp"
#include "tests/common/gzip.hpp"
#include "tests/sdk/api/api_fixture.hpp"

namespace bw {
namespace {

// An answer whose decoding runs out of memory, as a huge answer once made it do.
struct Exhausting {};
// A plain overload declared after the request headers. Their templates can still find it, because
// argument-dependent lookup also searches the namespace of Exhausting, the template argument of
// the optional.
[[noreturn]] std::string DecodeResponse(const std::string& /*body*/, std::optional<Exhausting>& /*out*/) {
    throw std::bad_alloc();
}

} // namespace

// A specialization has to stand in a namespace that encloses its primary template, so the unnamed
// namespace is closed around it. It must also come before the first request for Exhausting below.
template <>
struct ResponseTypeName<Exhausting> {
    static std::string Get() { return "Exhausting"; }
};

namespace {

using engine::LogLevel;

// What the server answers for "/auth/me"; none stands for a server that is gone.
struct FailureCase {
    const char* name;
    // Called only when the row runs, so the over-long bodies are not built while the tests are
    // registered. An empty function selects the server that is gone.
    std::function<bwtest::ScriptedAnswer()> answer;
    LogLevel level;
    // A part of the expected line is enough: the refused connection gives just "API Error: ", with
    // the system's own wording left open.
    std::string logText;
};

class WebRequestFailures : public ApiFixture, public testing::WithParamInterface<FailureCase> {
protected:
    // The callback ran once with none, and the failure wrote exactly one warning or error: `text`.
    template <class T>
    void ExpectOneFailure(const Answer<T>& answer, LogLevel level, const std::string& text) {
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.value.has_value());
        EXPECT_EQ(logs.Count(level, text), 1) << text;
        // Counts warnings and errors whatever their text, so an extra line beside the expected one
        // fails too.
        EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 1);
    }
};

TEST_P(WebRequestFailures, EachFailureIsOneLogLineAndOneCallWithNone) {
    std::string url;
    if (GetParam().answer) {
        server.Answer("/auth/me", GetParam().answer());
        url = server.BaseUrl() + "auth/me";
    } else {
        // This server lives only inside the block. Its address is read while it runs, and by the
        // time the request starts it is destroyed and nothing listens there.
        bwtest::LoopbackHttpServer gone;
        url = gone.BaseUrl() + "auth/me";
    }
    Answer<User> answer;
    // The final true asks for the token to be sent; the fixture provides one unless a test resets
    // it.
    RunToAnswer(WebRequest::Get<User>(url, answer.Callback(), true), answer);

    ExpectOneFailure(answer, GetParam().level, GetParam().logText);
}

// One byte past the limit is the shortest body that must be refused. A run of spaces also
// compresses very well, which the gzip row uses.
bwtest::ScriptedAnswer OverLong() {
    return {200, std::string(engine::HttpRequest::DEFAULT_MAX_DOWNLOAD_BYTES + 1, ' '),
            "application/octet-stream"};
}

// Built from the same constant as the body, so text and body follow a changed limit together.
const std::string OVER_LIMIT_TEXT = "API Error: Response body exceeds the limit of " +
                                    std::to_string(engine::HttpRequest::DEFAULT_MAX_DOWNLOAD_BYTES) +
                                    " bytes";

// Failed connections, HTTP error statuses and over-long bodies are logged as errors; a 200 whose
// body is empty or does not decode is only a warning.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebRequestFailures,
    testing::Values(FailureCase{"RefusedConnection", nullptr, LogLevel::Error, "API Error: "},
                    FailureCase{"NotFound",
                                [] {
                                    return bwtest::ScriptedAnswer{404, "{\"id\":\"x\"}"};
                                },
                                LogLevel::Error, "API Error: HTTP/1.1 404 Not Found"},
                    FailureCase{"ServerError",
                                [] {
                                    // The body is empty here as well, yet the status line is
                                    // expected in the log, so the status has to be judged before
                                    // the body.
                                    return bwtest::ScriptedAnswer{500, ""};
                                },
                                LogLevel::Error, "API Error: HTTP/1.1 500 Internal Server Error"},
                    FailureCase{"EmptyBody",
                                [] {
                                    return bwtest::ScriptedAnswer{200, ""};
                                },
                                LogLevel::Warning, "Response downloadHandler.text is null or empty."},
                    FailureCase{
                        "HtmlPage",
                        [] {
                            return bwtest::ScriptedAnswer{200, "<html>oops</html>", "text/html"};
                        },
                        LogLevel::Warning,
                        "Error deserializing response to type User. JSON: <html>oops</html>. Exception: "},
                    FailureCase{"WrongShape",
                                [] {
                                    // Valid JSON, but an array where User needs an object. The
                                    // HTML page above fails earlier, as it is no JSON at all.
                                    return bwtest::ScriptedAnswer{200, "[1,2]"};
                                },
                                LogLevel::Warning, "Error deserializing response to type User."},
                    // Its length is announced, so it is refused before the body arrives.
                    FailureCase{"OverLongPlain", OverLong, LogLevel::Error, OVER_LIMIT_TEXT},
                    // Some 90 KB that unpack past the limit.
                    FailureCase{"OverLongGzip",
                                [] {
                                    // After compression the announced length is small, so only the
                                    // size of the unpacked data can show that the limit is passed.
                                    bwtest::ScriptedAnswer answer = OverLong();
                                    answer.body = bwtest::Gzip(answer.body);
                                    answer.contentEncoding = "gzip";
                                    return answer;
                                },
                                LogLevel::Error, OVER_LIMIT_TEXT}),
    [](const auto& info) { return info.param.name; });

TEST_F(WebRequestFailures, MissingTokenSendsNothing) {
    token.reset();
    Answer<User> answer;
    const std::string url = server.BaseUrl() + "auth/me";
    RunToAnswer(WebRequest::Get<User>(url, answer.Callback(), true), answer);
    // The callback has already run; three more frames give a request sent by mistake time to reach
    // the server before the list is checked.
    world.Step(3);

    ExpectOneFailure(answer, LogLevel::Error, "Calling GET - " + url + " requires JWT but it is null.");
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(WebRequestFailures, ThrowingDecodeIsOneWarningAndOneCallWithNone) {
    // The body is valid JSON, so the thrown bad_alloc is the only reason for the failure.
    server.Answer("/auth/me", {200, "{}"});
    Answer<Exhausting> answer;
    RunToAnswer(WebRequest::Get<Exhausting>(server.BaseUrl() + "auth/me", answer.Callback(), false), answer);

    ExpectOneFailure(answer, LogLevel::Warning,
                     "Error deserializing response to type Exhausting. JSON: {}. Exception: std::bad_alloc. "
                     "StackTrace: ");
}

TEST_F(WebRequestFailures, DecodeWarningShowsAShortPrintableExcerptOfTheBody) {
    const std::string body = "\x1b[2J\r\n\\" + std::string(500, 'x');
    server.Answer("/auth/me", {200, body, "text/plain"});
    Answer<User> answer;
    RunToAnswer(WebRequest::Get<User>(server.BaseUrl() + "auth/me", answer.Callback(), false), answer);

    // The excerpt takes 200 bytes of the body, counted before escaping: the 7 leading bytes (ESC,
    // [, 2, J, CR, LF and the backslash) and 193 of the x. Escaping widens those 7 to 17
    // characters, and the size at the end is that of the whole body, 7 + 500 = 507.
    const std::string excerpt = "\\x1B[2J\\x0D\\x0A\\\\" + std::string(200 - 7, 'x') + "... (507 bytes)";
    ExpectOneFailure(answer, LogLevel::Warning,
                     "Error deserializing response to type User. JSON: " + excerpt + ". Exception: ");
}

// A callback that throws on its value is called a second time with none. Callback code must
// therefore cope with two calls for one request.
TEST_F(WebRequestFailures, ThrowingCallbackIsWarnedAndCalledAgainWithNone) {
    server.Answer("/auth/me", {200, "{\"username\":\"bob\"}"});
    std::vector<bool> received;
    WebRequest::Callback<User> callback = [&](std::optional<User> user) {
        received.push_back(user.has_value());
        // Throws only for a real user, so the second call, with none, returns normally and ends
        // the sequence.
        if (user) {
            throw std::runtime_error("screen went away");
        }
    };
    Run(WebRequest::Get<User>(server.BaseUrl() + "auth/me", callback, false));
    StepUntil([&] { return received.size() == 2; });

    EXPECT_EQ(received, (std::vector<bool>{true, false}));
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Exception: screen went away. StackTrace: "), 1);
}

TEST_F(WebRequestFailures, StalledServerKeepsFramesRunningAndEndsWithNoneAfterTheTimeout) {
    server.Stall();
    // The total limit of 300 ms is shorter than the connect limit, so it ends the request
    // whichever phase the request is in.
    engine::HttpService::Current().SetTimeouts({.connectMs = 1'000, .totalMs = 300});
    Answer<User> answer;
    Run(WebRequest::Get<User>(server.BaseUrl() + "auth/me", answer.Callback(), false));
    // StepUntil answers the number of frames it stepped, which shows that the game loop kept
    // turning during the wait.
    const int frames = StepUntil([&] { return answer.calls > 0; });

    EXPECT_GT(frames, 10); // each frame went by without waiting for the server
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(logs.Count(LogLevel::Error, "API Error: "), 1);
}

using WebRequestAnswers = ApiFixture;

TEST_F(WebRequestAnswers, BooleanBodiesDecodeAndAnythingElseIsFalse) {
    // Whitespace around the literal is accepted. The quoted "true" is a JSON string and counts as
    // false, and an empty body gives false too, where other requests give none.
    const std::vector<std::pair<std::string, bool>> cases = {{"true", true},      {" true\n", true},
                                                             {"false", false},    {"<html></html>", false},
                                                             {"\"true\"", false}, {"", false}};
    for (const auto& [body, expected] : cases) {
        server.Answer("/probe", {200, body});
        Answer<bool> answer;
        // Starts as the opposite of the expected value, so a callback that stores nothing cannot
        // pass.
        answer.value = !expected;
        RunToAnswer(APIInternet::HasInternet(answer.Callback()), answer);
        EXPECT_EQ(answer.calls, 1) << body;
        EXPECT_EQ(answer.value, expected) << body;
    }
}

TEST_F(WebRequestAnswers, UnknownMembersAndNullsKeepTheRecordDefaults) {
    server.Answer("/auth/me", {200, "{\"username\":\"bob\",\"gems\":null,\"somethingNew\":{\"a\":[1]}}"});
    Answer<User> answer;
    RunToAnswer(WebRequest::Get<User>(server.BaseUrl() + "auth/me", answer.Callback(), false), answer);

    ASSERT_TRUE(answer.value.has_value());
    EXPECT_EQ(answer.value->Username, bw::String("bob"));
    // Compared with a fresh record instead of a number, so the test follows a change of the
    // default.
    EXPECT_EQ(answer.value->Gems, User{}.Gems);
}

TEST_F(WebRequestAnswers, HeadersCarryApiKeyTokenAndContentTypeOnlyWithBody) {
    Answer<bool> withBody;
    Answer<bool> without;
    Run(WebRequest::Post<bool>(server.BaseUrl() + "a", std::string("{}"), withBody.Callback(), true));
    Run(WebRequest::Delete<bool>(server.BaseUrl() + "b", without.Callback(), false));
    // Both requests are under way together and may arrive in either order, so the loop below tells
    // them apart by target and not by position.
    StepUntil([&] { return withBody.calls > 0 && without.calls > 0; });

    auto received = server.Received();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& request : received) {
        EXPECT_EQ(request.Header("X-API-KEY"), TEST_API_KEY);
        if (request.target == "/a") {
            EXPECT_EQ(request.Header("Authorization"), std::string("Bearer ") + TEST_TOKEN);
            EXPECT_EQ(request.Header("Content-Type"), "application/json");
            EXPECT_EQ(request.body, "{}");
        } else {
            EXPECT_FALSE(request.HasHeader("Authorization"));
            EXPECT_FALSE(request.HasHeader("Content-Type"));
        }
    }
}

TEST_F(WebRequestAnswers, StoppedRoutineNeverCallsItsCallback) {
    server.Stall();
    Answer<User> answer;
    engine::RoutineHandle handle =
        Run(WebRequest::Get<User>(server.BaseUrl() + "auth/me", answer.Callback(), false));
    // Stopping only after the request has arrived makes sure a request in flight is cancelled, not
    // a routine that has sent nothing yet.
    StepUntil([&] { return !server.Received().empty(); });
    runner->StopCoroutine(handle);
    world.Step(5);

    EXPECT_EQ(answer.calls, 0);
    // Stopping the routine must also release its request in the HTTP service, not just drop the
    // callback.
    EXPECT_EQ(engine::HttpService::Current().InFlightCount(), 0u);
}

TEST_F(WebRequestAnswers, DebugLinesNeverShowSecretsOrCredentials) {
    server.Answer("/auth/signin-social-login", {200, "{\"accessToken\":\"fresh-access-token\"}"});
    server.Answer("/auth/me", {200, "{\"username\":\"bob\"}"});
    Answer<SignInResponse> signIn;
    Answer<User> user;
    RunToAnswer(APIAuth::Web3AuthSignIn("app-public-key", "login-id-token", signIn.Callback()), signIn);
    RunToAnswer(WebRequest::Get<User>(server.BaseUrl() + "auth/me", user.Callback(), true), user);

    ASSERT_TRUE(signIn.value.has_value());
    // Covers each way a secret travels: the API key and token in headers, the two values handed to
    // the sign-in, and the access token that comes back in the answer.
    for (const std::string& secret :
         {TEST_API_KEY, std::string(TEST_TOKEN), std::string("fresh-access-token"),
          std::string("login-id-token"), std::string("app-public-key")}) {
        EXPECT_FALSE(LogsMention(secret)) << secret;
    }
    // Development builds must have written their debug lines, or the search for secrets would pass
    // on an empty log. Other builds must log nothing for these successful requests.
    if constexpr (engine::Log::IsDevelopmentBuild()) {
        EXPECT_TRUE(LogsMention("POST - " + server.BaseUrl() + "auth/signin-social-login"));
        EXPECT_TRUE(LogsMention("Header: n:Authorization"));
        EXPECT_TRUE(LogsMention("Response: {\"username\":\"bob\"}"));
    } else {
        EXPECT_TRUE(logs.entries().empty());
    }
}

} // namespace
} // namespace bw
