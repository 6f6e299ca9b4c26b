#include "sdk/api/api_auth.hpp"
#include "sdk/api/api_internet.hpp"
#include "sdk/model/account_records.hpp"
#include "tests/sdk/api/api_fixture.hpp"

namespace bw {
namespace {

using engine::LogLevel;

struct AnswerCase {
    const char* name;
    bwtest::ScriptedAnswer answer;
    LogLevel level;
    const char* logText;
};

class WebRequestFailures : public ApiFixture, public testing::WithParamInterface<AnswerCase> {};

TEST_P(WebRequestFailures, EachFailureIsOneLogLineAndOneCallWithNone) {
    server.Answer("/auth/me", GetParam().answer);
    Answer<User> answer;
    RunToAnswer(WebRequest::Get<User>(server.BaseUrl() + "auth/me", answer.Callback(), true), answer);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(logs.Count(GetParam().level, GetParam().logText), 1);
    EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WebRequestFailures,
    testing::Values(
        AnswerCase{"NotFound", {404, "{\"id\":\"x\"}"}, LogLevel::Error, "API Error: HTTP/1.1 404 Not Found"},
        AnswerCase{
            "ServerError", {500, ""}, LogLevel::Error, "API Error: HTTP/1.1 500 Internal Server Error"},
        AnswerCase{
            "EmptyBody", {200, ""}, LogLevel::Warning, "Response downloadHandler.text is null or empty."},
        AnswerCase{"HtmlPage",
                   {200, "<html>oops</html>", "text/html"},
                   LogLevel::Warning,
                   "Error deserializing response to type User. JSON: <html>oops</html>. Exception: "},
        AnswerCase{
            "WrongShape", {200, "[1,2]"}, LogLevel::Warning, "Error deserializing response to type User."}),
    [](const auto& info) { return info.param.name; });

TEST_F(WebRequestFailures, MissingTokenSendsNothing) {
    token.reset();
    Answer<User> answer;
    const std::string url = server.BaseUrl() + "auth/me";
    RunToAnswer(WebRequest::Get<User>(url, answer.Callback(), true), answer);
    world.Step(3);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(logs.Count(LogLevel::Error, "Calling GET - " + url + " requires JWT but it is null."), 1);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(WebRequestFailures, RefusedConnectionIsAnApiError) {
    std::string deadUrl;
    {
        bwtest::LoopbackHttpServer gone;
        deadUrl = gone.BaseUrl();
    }
    Answer<User> answer;
    RunToAnswer(WebRequest::Get<User>(deadUrl + "auth/me", answer.Callback(), false), answer);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(logs.Count(LogLevel::Error, "API Error: "), 1);
}

TEST_F(WebRequestFailures, ThrowingCallbackIsWarnedAndCalledAgainWithNone) {
    server.Answer("/auth/me", {200, "{\"username\":\"bob\"}"});
    std::vector<bool> received;
    WebRequest::Callback<User> callback = [&](std::optional<User> user) {
        received.push_back(user.has_value());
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
    engine::HttpService::Current().SetTimeouts({.connectMs = 1'000, .totalMs = 300});
    Answer<User> answer;
    Run(WebRequest::Get<User>(server.BaseUrl() + "auth/me", answer.Callback(), false));
    const int frames = StepUntil([&] { return answer.calls > 0; });

    EXPECT_GT(frames, 10); // each frame went by without waiting for the server
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(logs.Count(LogLevel::Error, "API Error: "), 1);
}

using WebRequestAnswers = ApiFixture;

TEST_F(WebRequestAnswers, BooleanBodiesDecodeAndAnythingElseIsFalse) {
    const std::vector<std::pair<std::string, bool>> cases = {{"true", true},      {" true\n", true},
                                                             {"false", false},    {"<html></html>", false},
                                                             {"\"true\"", false}, {"", false}};
    for (const auto& [body, expected] : cases) {
        server.Answer("/probe", {200, body});
        Answer<bool> answer;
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
    EXPECT_EQ(answer.value->Gems, User{}.Gems);
}

TEST_F(WebRequestAnswers, HeadersCarryApiKeyTokenAndContentTypeOnlyWithBody) {
    Answer<bool> withBody;
    Answer<bool> without;
    Run(WebRequest::Post<bool>(server.BaseUrl() + "a", std::string("{}"), withBody.Callback(), true));
    Run(WebRequest::Delete<bool>(server.BaseUrl() + "b", without.Callback(), false));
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
    StepUntil([&] { return !server.Received().empty(); });
    runner->StopCoroutine(handle);
    world.Step(5);

    EXPECT_EQ(answer.calls, 0);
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
    for (const std::string& secret :
         {TEST_API_KEY, std::string(TEST_TOKEN), std::string("fresh-access-token"),
          std::string("login-id-token"), std::string("app-public-key")}) {
        EXPECT_FALSE(LogsMention(secret)) << secret;
    }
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
