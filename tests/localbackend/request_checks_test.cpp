/*
 * Sends requests that must be refused and checks the status each one gets, beside a few that must
 * pass, so that a refusal cannot come from a setup that refuses everything. A wallet sign-up gives
 * the token the tests work with; they alter it, let its time run out or delete its account, and
 * then present it again. The last test sends bodies that are too large or not text and then asks
 * for an ordinary page.
 */
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class RequestChecksTest : public BackendFixture {};

TEST_F(RequestChecksTest, RefusesRequestsWithoutTheRightKeyTokenOrBody) {
    const std::string token = SignUpWallet(TestWallet(1), "checker");
    std::string tampered = token;
    // Another letter takes the place of the third character from the end, so the length stays the
    // same while the text surely differs: an 'A' becomes 'B', anything else becomes 'A'.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string method, path, body, token;
        // Unset leaves the key to Send, whose own choice is accepted, as the row expecting 200
        // shows; an empty string is the row without a key.
        std::optional<std::string> apiKey;
        int status;
    };
    const std::vector<Case> cases{
        {"no key", "GET", "/api/games/", "", "", std::string(), 401},
        {"wrong key", "GET", "/api/games/", "", "", std::string("not-the-key"), 401},
        {"no token", "GET", "/api/auth/me", "", "", std::nullopt, 401},
        {"foreign token", "GET", "/api/auth/me", "", "a.b.c", std::nullopt, 401},
        {"tampered token", "GET", "/api/auth/me", "", tampered, std::nullopt, 401},
        {"right token", "GET", "/api/auth/me", "", token, std::nullopt, 200},
        {"unknown path", "GET", "/api/no/such/path", "", token, std::nullopt, 404},
        {"unknown game", "GET", "/api/games/other/brawl-types", "", "", std::nullopt, 404},
        {"not json", "POST", "/api/users/exist", "{oops", "", std::nullopt, 400},
        {"wrong member kind", "POST", "/api/users/exist", R"({"username": 5})", "", std::nullopt, 400},
        {"unknown enum", "POST", "/api/games/breezeway/levels", R"({"avatarRarity": "mythic"})", token,
         std::nullopt, 400},
        {"rarity outside the table", "POST", "/api/games/breezeway/levels", R"({"avatarRarity": 7})", token,
         std::nullopt, 400},
        {"provider outside the table", "POST", "/api/orders",
         R"({"type": "zips", "provider": 9, "gameName": "breezeway", "quantity": 15000})", token,
         std::nullopt, 400},
        {"practice ranking", "GET", "/api/games/breezeway/levels?live=true&tournamentRarity=practice", "", "",
         std::nullopt, 400},
    };
    for (const auto& c : cases) {
        const auto reply = Send(c.method, c.path, c.body, c.token, c.apiKey);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
        // A refusal repeats its status in the JSON body. The default 0 turns an object without
        // that member into a failed comparison, not an exception.
        if (c.status != 200) {
            EXPECT_EQ(reply.Json().value("statusCode", 0), c.status) << c.name;
        }
    }
}

TEST_F(RequestChecksTest, AccessTokenExpires) {
    const std::string token = SignUpWallet(TestWallet(2), "expiring");
    Advance(std::chrono::hours(23));
    EXPECT_EQ(Send("GET", "/api/auth/me", {}, token).status, 200);
    // The steps add up: the token still works after 23 hours and is refused after 25.
    Advance(std::chrono::hours(2));
    EXPECT_EQ(Send("GET", "/api/auth/me", {}, token).status, 401);
}

TEST_F(RequestChecksTest, TokenOfADeletedAccountIsRefused) {
    const std::string token = SignUpWallet(TestWallet(3), "leaving");
    // Deleting under another name is refused and must leave the token usable, since the next call
    // needs it.
    EXPECT_EQ(Send("DELETE", "/api/users/other", {}, token).status, 403);
    const auto deleted = Send("DELETE", "/api/users/leaving", {}, token);
    EXPECT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.body, "true");
    // No time has passed for this token, so the refusal comes from the missing account and not
    // from expiry.
    EXPECT_EQ(Send("GET", "/api/auth/me", {}, token).status, 401);
}

TEST_F(RequestChecksTest, SurvivesGarbageOnTheWire) {
    httplib::Client raw("127.0.0.1", _backend->Port());
    const std::string huge(200 * 1024, 'x');
    const auto tooLarge = raw.Post("/api/users/exist", {{"X-API-KEY", ApiKey()}}, huge, "application/json");
    // An answer has to arrive, not just a dropped connection; without one the result is empty and
    // must not be dereferenced.
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    const auto binary = Send("POST", "/api/auth/signup", std::string("\0\xff\xfe{", 4));
    EXPECT_EQ(binary.status, 400);
    EXPECT_EQ(Send("GET", "/api/games/").status, 200);
}

} // namespace
} // namespace bw::test
