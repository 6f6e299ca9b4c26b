/*
 * Pins down what the API operations put on the wire, using a loopback server that records the
 * requests. One table of rows starts an operation, steps frames until its callback runs and
 * compares the single request received; a second table covers operations that stop at a
 * precondition with a warning and an empty answer. The remaining tests deal with a missing token,
 * a missing order, path encoding and the decoding of answers. Operations read rarity, user name,
 * tournament and similar inputs from the callbacks in ApiContext, so a test sets those before it
 * starts a routine, and the base fixture clears them afterwards.
 */
#include "sdk/api/api_auth.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/api/api_notifications.hpp"
#include "sdk/api/api_orders.hpp"
#include "sdk/api/api_tournament.hpp"
#include "sdk/api/api_user.hpp"
#include "tests/sdk/api/api_fixture.hpp"

namespace bw {
namespace {

using engine::LogLevel;

// The request an operation must send: method, target, body (none: no body and no Content-Type) and the
// Authorization header (empty: none).
struct Sent {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Taking a plain `onDone` lets operations with different response types share one row type.
    // The function only builds the routine; the test hands it to Run.
    std::function<engine::Routine(std::function<void()> onDone)> start;
    const char* method;
    const char* target;
    std::optional<std::string> body;
    std::string authorization;
};

// The fixture's stored token. A row that expects it shows that the operation read the token
// source, unlike Web3AuthSignIn, which sends the "idt" it was given as an argument.
const std::string BEARER = std::string("Bearer ") + TEST_TOKEN;

// Turns a callback without arguments into one for a typed response and drops the value. T appears
// in no parameter, so callers have to name it.
template <class T>
WebRequest::Callback<T> Done(std::function<void()> onDone) {
    return [onDone = std::move(onDone)](ResponseValue<T>) { onDone(); };
}

class EndpointRequests : public ApiFixture, public testing::WithParamInterface<Sent> {
protected:
    // Runs after the ApiFixture constructor, so these callbacks add to the context prepared there,
    // and the base destructor clears them all together.
    EndpointRequests() {
        ApiContext& context = ApiContext::Current();
        // Shows up as "limited" in the PostSoloLevel row, and is neither practice nor common,
        // which PostBrawlLevel refuses.
        context.currentRarity = [] { return Rarity::Limited; };
        context.isGameWeekLive = [] { return true; };
        context.tournamentId = [] { return std::optional<std::string>("t-7"); };
        context.encryptScore = [](std::string_view levelId, int score) {
            return std::optional<std::string>("enc:" + std::string(levelId) + ":" + std::to_string(score));
        };
        // Knows an order for Gems only. Its enum values reach the body as "gems", "google" and the
        // number 100.
        context.orderDto = [](OrderType type) -> std::optional<CreateOrderDto> {
            if (type != OrderType::Gems) {
                return std::nullopt;
            }
            CreateOrderDto dto;
            dto.OrderType = OrderType::Gems;
            dto.Provider = Provider::Google;
            dto.GameName = String("breezeway");
            dto.Quantity = Quantity::_100;
            return dto;
        };
    }
};

TEST_P(EndpointRequests, SendExactlyTheseBytes) {
    const Sent& expected = GetParam();
    bool done = false;
    Run(expected.start([&] { done = true; }));
    // The callback holds a reference to `done`, so the test has to wait here for the answer before
    // that local goes away.
    StepUntil([&] { return done; });

    // `request` below refers into this local list, and the size check guards front() against an
    // empty one.
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    const bwtest::ReceivedRequest& request = received.front();
    EXPECT_EQ(request.method, expected.method);
    EXPECT_EQ(request.target, expected.target);
    EXPECT_EQ(request.body, expected.body.value_or(""));
    // A missing body and an empty one both compare equal to "" above; the Content-Type header
    // tells them apart.
    EXPECT_EQ(request.HasHeader("Content-Type"), expected.body.has_value());
    if (expected.body) {
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
    }
    // The count catches a header sent twice, which the comparison of its value alone could miss.
    EXPECT_EQ(request.HeaderCount("Authorization"), expected.authorization.empty() ? 0u : 1u);
    EXPECT_EQ(request.Header("Authorization"), expected.authorization);
    EXPECT_EQ(request.Header("X-API-KEY"), TEST_API_KEY);
}

// A row reads name, start, method, target, body, authorization. Bodies are compared as whole
// strings, so key order and spacing count, as in `{"claimZips": true }`. An empty user name leaves
// the key out, as UserExistWithoutName shows, rather than sending it empty.
INSTANTIATE_TEST_SUITE_P(
    Operations, EndpointRequests,
    testing::Values(
        Sent{"UserExistWithoutName",
             [](auto d) { return APIAuth::UserExist("0xabc", "", Done<UserExistResponse>(d)); }, "POST",
             "/users/exist", R"({"address":"0xabc"})", ""},
        Sent{"UserExist",
             [](auto d) { return APIAuth::UserExist("0xabc", "bob", Done<UserExistResponse>(d)); }, "POST",
             "/users/exist", R"({"username":"bob","address":"0xabc"})", ""},
        Sent{"Web3AuthSignUp",
             [](auto d) {
                 // The arguments are all strings and their order differs from the body's: the
                 // address comes before the public key here, but after it in the JSON. The
                 // compiler would accept a swap; only the expected body reveals it.
                 return APIAuth::Web3AuthSignUp("idt", "0xabc", "pub", "b@x.io", "bob",
                                                Done<SignUpResponse>(d));
             },
             "POST", "/auth/signup",
             R"({"idToken":"idt","appPubKey":"pub","address":"0xabc","email":"b@x.io","username":"bob"})",
             ""},
        Sent{"MetaMaskSignUp",
             [](auto d) {
                 // Sign-up takes the signature before the address, while MetaMaskSignIn below
                 // takes the address first.
                 return APIAuth::MetaMaskSignUp("0xsig", "0xabc", "b@x.io", "bob", Done<SignUpResponse>(d));
             },
             "POST", "/auth/signup",
             R"({"signature":"0xsig","address":"0xabc","email":"b@x.io","username":"bob"})", ""},
        Sent{"Web3AuthSignIn",
             [](auto d) { return APIAuth::Web3AuthSignIn("pub", "idt", Done<SignInResponse>(d)); }, "POST",
             "/auth/signin-social-login", R"({"appPubKey":"pub"})", "Bearer idt"},
        Sent{"MetaMaskSignIn",
             [](auto d) { return APIAuth::MetaMaskSignIn("0xabc", "0xsig", Done<SignInResponse>(d)); },
             "POST", "/auth/signin-wallet", R"({"address":"0xabc","signature":"0xsig"})", ""},
        Sent{"GetUser", [](auto d) { return APIUser::GetUser(Done<User>(d)); }, "GET", "/auth/me",
             std::nullopt, BEARER},
        Sent{"PatchUser", [](auto d) { return APIUser::PatchUser(R"({"byteBrewId":"bb"})", Done<User>(d)); },
             "PATCH", "/users/bob", R"({"byteBrewId":"bb"})", BEARER},
        Sent{"DeleteAccount", [](auto d) { return APIUser::DeleteAccount(Done<bool>(d)); }, "DELETE",
             "/users/bob", std::nullopt, BEARER},
        Sent{"ClaimZips", [](auto d) { return APIUser::ClaimZips(Done<User>(d)); }, "PATCH", "/users/bob",
             R"({"claimZips": true })", BEARER},
        Sent{"ClaimFirstWorldCupReward",
             [](auto d) { return APIUser::ClaimFirstWorldCupReward(Done<User>(d)); }, "PATCH", "/users/bob",
             R"({"claimFirstWorldCupReward": true })", BEARER},
        Sent{"GetNotifications",
             [](auto d) { return APINotifications::GetNotifications(Done<std::vector<Notification>>(d)); },
             "GET", "/notifications", std::nullopt, BEARER},
        Sent{"PatchNotification",
             [](auto d) { return APINotifications::PatchNotification("n-1", Done<Notification>(d)); },
             "PATCH", "/notifications/n-1", R"({"read": true})", BEARER},
        Sent{"CreateOrder", [](auto d) { return APIOrders::CreateOrder(OrderType::Gems, Done<Order>(d)); },
             "POST", "/orders",
             R"({"type":"gems","provider":"google","gameName":"breezeway","quantity":100})", BEARER},
        Sent{"ConfirmOrder",
             [](auto d) { return APIOrders::ConfirmOrder("o-1", Provider::Google, "tx-9", Done<Order>(d)); },
             "PATCH", "/orders/o-1/confirm", R"({"provider":"google","transactionId":"tx-9"})", BEARER},
        Sent{"ConfirmOrderWithoutTransaction",
             [](auto d) {
                 // Without a transaction the key is left out of the body; it is not sent as null.
                 return APIOrders::ConfirmOrder("o-1", Provider::Apple, std::nullopt, Done<Order>(d));
             },
             "PATCH", "/orders/o-1/confirm", R"({"provider":"apple"})", BEARER},
        Sent{"ConfirmOrderWithReceipt",
             [](auto d) {
                 // The receipt is JSON itself but travels as a string value, so its quotes arrive
                 // escaped inside the outer body.
                 return APIOrders::ConfirmOrder("o-1", Provider::Google, "tx-9", R"({"Store":"GooglePlay"})",
                                                Done<Order>(d));
             },
             "PATCH", "/orders/o-1/confirm",
             R"({"provider":"google","transactionId":"tx-9","receipt":"{\"Store\":\"GooglePlay\"}"})",
             BEARER},
        Sent{"GetGames", [](auto d) { return APIGames::GetGames(Done<std::vector<Game>>(d)); }, "GET",
             "/games/", std::nullopt, ""},
        Sent{"GetGameWeeks", [](auto d) { return APIGames::GetGameWeeks(Done<std::vector<GameWeek>>(d)); },
             "GET", "/games/game-weeks?live=true", std::nullopt, ""},
        Sent{"GetBrawlTypes", [](auto d) { return APIGames::GetBrawlTypes(Done<std::vector<BrawlType>>(d)); },
             "GET", "/games/breezeway/brawl-types", std::nullopt, ""},
        Sent{"GetLevels",
             [](auto d) { return APIGames::GetLevels(Rarity::Epic, Done<RecordList<TournamentLevel>>(d)); },
             "GET", "/games/breezeway/levels?live=true&tournamentRarity=epic", std::nullopt, ""},
        Sent{"PostSoloLevel", [](auto d) { return APIGames::PostSoloLevel(Done<SoloLevel>(d)); }, "POST",
             "/games/breezeway/levels", R"({"avatarRarity":"limited"})", BEARER},
        Sent{"PostTournamentLevel",
             [](auto d) { return APIGames::PostTournamentLevel(Done<TournamentLevel>(d)); }, "POST",
             "/games/breezeway/levels", R"({"tournamentId":"t-7"})", BEARER},
        Sent{"PostBrawlLevel", [](auto d) { return APIGames::PostBrawlLevel("bt-3", Done<BrawlLevel>(d)); },
             "POST", "/games/breezeway/levels", R"({"brawlTypeId":"bt-3"})", BEARER},
        Sent{
            "PatchLevel",
            [](auto d) { return APIGames::PatchLevel<TournamentLevel>("l-5", 42, Done<TournamentLevel>(d)); },
            "PATCH", "/games/breezeway/levels/l-5", R"({"encryptedScore":"enc:l-5:42"})", BEARER},
        Sent{"ClaimBrawlReward",
             [](auto d) { return APIGames::ClaimBrawlReward("b-9", Done<BrawlReward>(d)); }, "POST",
             "/games/breezeway/brawls/b-9/claim", std::nullopt, BEARER},
        Sent{"GetPrizePool", [](auto d) { return APITournament::GetPrizePool("epic", Done<std::string>(d)); },
             "GET", "/arcade/games/breezeway/epic/prize", std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

// Operations refused before any request: the warning, then none for the callback.
struct Refusal {
    const char* name;
    // What ApiContext reports as the current rarity during the test.
    Rarity rarity;
    bool gameWeekLive;
    // The callback receives whether the answer held a value, so rows with different response types
    // fit one type.
    std::function<engine::Routine(std::function<void(bool)> onAnswer)> start;
    const char* warning;
};

// Like Done, but passes on whether a value came, which is what a refusal is judged by.
template <class T>
WebRequest::Callback<T> Answered(std::function<void(bool)> onAnswer) {
    return [onAnswer = std::move(onAnswer)](ResponseValue<T> value) { onAnswer(value.has_value()); };
}

class EndpointRefusals : public ApiFixture, public testing::WithParamInterface<Refusal> {};

TEST_P(EndpointRefusals, SendNothingAndAnswerNone) {
    const Refusal& refusal = GetParam();
    // Both callbacks capture copies of the row's values, so they hold no reference to `refusal`.
    ApiContext::Current().currentRarity = [rarity = refusal.rarity] { return rarity; };
    ApiContext::Current().isGameWeekLive = [live = refusal.gameWeekLive] { return live; };
    std::vector<bool> answers;
    Run(refusal.start([&](bool hasValue) { answers.push_back(hasValue); }));
    // A fixed number of frames instead of a wait for the answer: a second callback or a late
    // request gets a chance to appear before the checks.
    world.Step(3);

    // One element that is false means exactly one call, without a value.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(logs.Count(LogLevel::Warning, refusal.warning), 1);
    EXPECT_TRUE(server.Received().empty());
}

// Each row breaks one condition and satisfies the others: TournamentInPractice has a live week, so
// the mode alone refuses it, and TournamentWhenWeekNotLive uses Epic, so only the week can.
INSTANTIATE_TEST_SUITE_P(
    Preconditions, EndpointRefusals,
    testing::Values(
        Refusal{"RankingsInPractice", Rarity::Practice, true,
                [](auto a) {
                    return APIGames::GetLevels(Rarity::Practice, Answered<RecordList<TournamentLevel>>(a));
                },
                "APIGames.GetLevels: No scores for Practice."},
        Refusal{"TournamentInPractice", Rarity::Practice, true,
                [](auto a) { return APIGames::PostTournamentLevel(Answered<TournamentLevel>(a)); },
                "Cannot post level in practice mode."},
        Refusal{"TournamentWhenWeekNotLive", Rarity::Epic, false,
                [](auto a) { return APIGames::PostTournamentLevel(Answered<TournamentLevel>(a)); },
                "Cannot post tournament level because game week is not live."},
        Refusal{"BrawlInCommon", Rarity::Common, true,
                [](auto a) { return APIGames::PostBrawlLevel("bt", Answered<BrawlLevel>(a)); },
                "Cannot post brawl level in practice or common mode."}),
    [](const auto& info) { return info.param.name; });

using Endpoints = ApiFixture;

TEST_F(Endpoints, SignedOutSoloLevelSendsNothingAndAnswersNone) {
    // The fixture's token source reads this member when it is called, so clearing it after
    // construction still takes effect.
    token.reset();
    Answer<SoloLevel> answer;
    RunToAnswer(APIGames::PostSoloLevel(answer.Callback()), answer);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(logs.Count(LogLevel::Error, "requires JWT but it is null."), 1);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(Endpoints, OrderMissingFromTheCatalogueLogsAndNeverCallsBack) {
    Answer<Order> answer;
    // RunToAnswer would wait for a callback that must not come, so the test starts the routine
    // itself and steps three frames.
    Run(APIOrders::CreateOrder(OrderType::SkinEpic, answer.Callback()));
    world.Step(3);

    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(logs.Count(LogLevel::Error, "[CreateOrder] no IAP found for SkinEpic"), 1);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(Endpoints, WithoutCachedUserTheUserPathHasNoName) {
    ApiContext::Current().username = [] { return std::optional<std::string>(); };
    // The request is still sent, to a path that ends after the slash; the 404 then reaches the
    // callback as an empty answer.
    server.Answer("/users/", {404, ""});
    Answer<User> answer;
    RunToAnswer(APIUser::ClaimZips(answer.Callback()), answer);

    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received().front().target, "/users/");
    EXPECT_FALSE(answer.value.has_value());
}

TEST_F(Endpoints, NamesAndIdsArePercentEncodedAsOnePathSegment) {
    // A dot is encoded too, so ".." cannot act as a step up the path, and "../admin/x" stays one
    // segment. A percent sign becomes "%25", and "ë" becomes "%C3%AB", one escape for each of its
    // two UTF-8 bytes. The last pair lists characters that must pass unchanged.
    const std::pair<std::string, std::string> names[] = {{"bob smith", "bob%20smith"},
                                                         {"who?me=1", "who%3Fme%3D1"},
                                                         {"a#b", "a%23b"},
                                                         {"100%", "100%25"},
                                                         {"../admin/x", "%2E%2E%2Fadmin%2Fx"},
                                                         {"..", "%2E%2E"},
                                                         {"zoë", "zo%C3%AB"},
                                                         {"Az09-_~", "Az09-_~"}};
    for (const auto& [name, encoded] : names) {
        ApiContext::Current().username = [name] { return std::optional<std::string>(name); };
        Answer<User> answer;
        RunToAnswer(APIUser::PatchUser("{}", answer.Callback()), answer);
        // The server keeps the requests of earlier rounds, so the newest one is at the back.
        EXPECT_EQ(server.Received().back().target, "/users/" + encoded) << name;
    }

    bool done = false;
    const auto onDone = [&] { done = true; };
    const std::string id = "a b?c#d%e/f";
    const std::string encodedId = "a%20b%3Fc%23d%25e%2Ff";
    // The entries are functions, so no routine exists until the loop calls `start`. That is why
    // encryptScore can be set after the table, and why `id` and `onDone`, captured by reference,
    // have to outlive the loop.
    const std::pair<std::function<engine::Routine()>, std::string> operations[] = {
        {[&] { return APINotifications::PatchNotification(id, Done<Notification>(onDone)); },
         "/notifications/" + encodedId},
        {[&] { return APIOrders::ConfirmOrder(id, Provider::Google, "tx", Done<Order>(onDone)); },
         "/orders/" + encodedId + "/confirm"},
        {[&] { return APIGames::PatchLevel<SoloLevel>(id, 1, Done<SoloLevel>(onDone)); },
         "/games/breezeway/levels/" + encodedId},
        {[&] { return APIGames::ClaimBrawlReward(id, Done<BrawlReward>(onDone)); },
         "/games/breezeway/brawls/" + encodedId + "/claim"},
        {[&] { return APITournament::GetPrizePool(id, Done<std::string>(onDone)); },
         "/arcade/games/breezeway/" + encodedId + "/prize"}};
    // PatchLevel puts an encrypted score in its body, and the plain fixture sets no such callback.
    // The result is fixed because only the target is compared here.
    ApiContext::Current().encryptScore = [](std::string_view, int) {
        return std::optional<std::string>("e");
    };
    for (const auto& [start, target] : operations) {
        // All the operations share this flag. Left true from the round before, it would end the
        // wait at once, and the previous request's target would be compared.
        done = false;
        Run(start());
        StepUntil([&] { return done; });
        EXPECT_EQ(server.Received().back().target, target);
    }
}

TEST_F(Endpoints, DeleteAnsweredWithEmptyBodyIsFalse) {
    server.Answer("/users/bob", {204, ""});
    Answer<bool> answer;
    // Starts as true, so the false checked below has to come from the callback.
    answer.value = true;
    RunToAnswer(APIUser::DeleteAccount(answer.Callback()), answer);

    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.value);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Response downloadHandler.text is null or empty."), 1);
}

TEST_F(Endpoints, AnswersDecodeIntoTheirRecords) {
    // The answer is registered under the full target, query included, which also ties GetLevels to
    // the "common" spelling of the rarity.
    server.Answer("/games/breezeway/levels?live=true&tournamentRarity=common",
                  {200, R"([{"id":"a","score":3},{"id":"b","score":9}])"});
    server.Answer("/arcade/games/breezeway/common/prize", {200, R"({"pool": 12.5})"});
    Answer<RecordList<TournamentLevel>> levels;
    Answer<std::string> prize;
    RunToAnswer(APIGames::GetLevels(Rarity::Common, levels.Callback()), levels);
    RunToAnswer(APITournament::GetPrizePool("common", prize.Callback()), prize);

    ASSERT_TRUE(levels.value.has_value());
    // Stops the test before the index below could go past the end.
    ASSERT_EQ(levels.value->Size(), 2u);
    EXPECT_EQ((*levels.value)[1].Id, "b");
    // A string answer is the body as received, with the space after the colon kept; it is not
    // parsed as JSON.
    EXPECT_EQ(prize.value, std::optional<std::string>(R"({"pool": 12.5})"));
}

} // namespace
} // namespace bw
