/*
 * Patches the score of one level against a scripted loopback server and checks when a failed try
 * is sent again. Each parameter row scripts the answers; the fixture runs the patch until its
 * callback has run, then the test compares the recorded requests, the callback count and the log
 * lines. The score encryption hook is replaced by readable text, so each request body can be
 * compared literally.
 */
#include "sdk/api/api_games.hpp"
#include "tests/sdk/api/api_fixture.hpp"

namespace bw {
namespace {

using bwtest::ScriptedAnswer;
using engine::LogLevel;

const std::string LEVEL_PATH = "/games/breezeway/levels/l-5";
const std::string ANSWER = R"({"id":"l-5","type":"tournament","score":42})";

// The answers the server gives the level's patch one after the other, and what the game makes of them.
struct RetryCase {
    const char* name;
    // UnavailableThreeTimes lists a single 503 yet expects three tries, so the server has to
    // repeat its last answer.
    std::vector<ScriptedAnswer> answers;
    // Requests the server must have received in the end, the first one included.
    std::size_t tries;
    bool answered;
};

class LevelPatchRetry : public ApiFixture, public testing::WithParamInterface<RetryCase> {
protected:
    // The replacement is deterministic: level l-5 with score 42 becomes "enc:l-5:42", the text the
    // recorded bodies are compared with.
    LevelPatchRetry() {
        ApiContext::Current().encryptScore = [](std::string_view levelId, int score) {
            return std::optional<std::string>("enc:" + std::string(levelId) + ":" + std::to_string(score));
        };
    }

    Answer<TournamentLevel> Patch() {
        Answer<TournamentLevel> answer;
        RunToAnswer(APIGames::PatchLevel<TournamentLevel>("l-5", 42, answer.Callback()), answer);
        return answer;
    }
    // Every try carried the same score, so the backend can tell a try sent again from a new score.
    void ExpectTheSameScoreEachTry(std::size_t tries) const {
        const auto received = server.Received();
        // A wrong count leaves only this helper; the calling test goes on with its own checks.
        ASSERT_EQ(received.size(), tries);
        for (const auto& request : received) {
            EXPECT_EQ(request.method, "PATCH");
            EXPECT_EQ(request.target, LEVEL_PATH);
            EXPECT_EQ(request.body, R"({"encryptedScore":"enc:l-5:42"})");
        }
    }
};

TEST_P(LevelPatchRetry, TransientFailuresAreSentAgainAndRefusalsAreFinal) {
    server.AnswerInTurn(LEVEL_PATH, GetParam().answers);
    const Answer<TournamentLevel> answer = Patch();

    ExpectTheSameScoreEachTry(GetParam().tries);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.value.has_value(), GetParam().answered);
    if (answer.value) {
        EXPECT_EQ(answer.value->Score, 42);
    }
    // One warning for each try sent again, and one more line when the last try failed too.
    const int again = static_cast<int>(GetParam().tries) - 1;
    EXPECT_EQ(logs.Count(LogLevel::Warning, "again in "), again);
    EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error),
              again + (GetParam().answered ? 0 : 1));
}

// The 409 row and the undecodable row script a good answer second, so an unwanted second try would
// also show as an answered patch.
INSTANTIATE_TEST_SUITE_P(
    Answers, LevelPatchRetry,
    testing::Values(
        RetryCase{"DroppedConnectionThenAnswer", {ScriptedAnswer::Dropped(), {200, ANSWER}}, 2, true},
        RetryCase{"UnavailableThenAnswer", {{503, "{}"}, {200, ANSWER}}, 2, true},
        RetryCase{"TwoServerErrorsThenAnswer", {{500, "{}"}, {502, "{}"}, {200, ANSWER}}, 3, true},
        RetryCase{"UnavailableThreeTimes", {{503, "{}"}}, 3, false},
        RetryCase{"BadRequestIsNotSentAgain", {{400, "{}"}}, 1, false},
        RetryCase{"AlreadyScoredIsNotSentAgain", {{409, "{}"}, {200, ANSWER}}, 1, false},
        RetryCase{"AnswerThatDoesNotDecodeIsFinal", {{200, "not json"}, {200, ANSWER}}, 1, false}),
    [](const auto& info) { return info.param.name; });

// Runs outside the parameter rows, so it must not call GetParam().
TEST_F(LevelPatchRetry, ATryHeldPastItsLimitIsGivenUpAndSentAgain) {
    server.Stall();
    Answer<TournamentLevel> answer;
    Run(APIGames::PatchLevel<TournamentLevel>("l-5", 42, answer.Callback()));
    // The server is released only once the second request is in. Released earlier, it could answer
    // the first try and there would be no retry to observe.
    StepUntil([&] { return server.Received().size() == 2; });
    server.Answer(LEVEL_PATH, {200, ANSWER});
    server.Release();
    StepUntil([&] { return answer.calls > 0; });

    EXPECT_TRUE(answer.value.has_value());
    EXPECT_EQ(logs.Count(LogLevel::Warning, "again in 250 ms (try 2 of 3)"), 1);
}

} // namespace
} // namespace bw
