/*
 * Exercises the login network's web page and the link that leads back into the game. The start
 * page is a form that carries the redirect, provider and client id on to the authorize route,
 * which answers with a redirect whose fragment holds a result or an error. ResponseFromLink reads
 * that fragment, and the tests follow a good result on to a sign-up. They also check the escaping
 * of values shown on the page and the refusal of redirects that lead outside the game.
 */
#include "platform/sdk/form_encoding.hpp"
#include "platform/sdk/web3auth_types.hpp"
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

constexpr const char* GAME_LINK = "zarvo://com.zarvo.breezeway/auth";

class LoginPageTest : public BackendFixture {
protected:
    // Posts the fields as the page's form would, but without loading the page first. The result is
    // returned raw so that tests can read the status and the Location header.
    httplib::Result Authorize(const std::string& redirect, const std::string& email,
                              const std::string& name = "") {
        return _client->Post("/login-network/authorize",
                             platform_sdk::FormEncoded({{"redirect", redirect},
                                                        {"provider", "google"},
                                                        {"client_id", "client-1"},
                                                        {"email", email},
                                                        {"name", name}}),
                             "application/x-www-form-urlencoded");
    }
};

TEST_F(LoginPageTest, StartPageIsAFormPostingToAuthorizeUnderTheProvidersName) {
    const auto page =
        _client->Get("/login-network/start?" +
                     platform_sdk::FormEncoded(
                         {{"redirect", GAME_LINK}, {"provider", "google"}, {"client_id", "client-1"}}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
    // These pieces have to appear literally, so a change in the order of attributes in the page's
    // markup breaks the test.
    for (const char* expected :
         {"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
          "<h1>Sign in with Google</h1>", "action=\"/login-network/authorize\"",
          "type=\"email\" name=\"email\"", "name=\"name\"", "name=\"client_id\" value=\"client-1\"",
          "name=\"redirect\" value=\"zarvo://com.zarvo.breezeway/auth\""}) {
        EXPECT_NE(page->body.find(expected), std::string::npos) << expected;
    }
    // The search for "required" starts at the email field, so the word earlier in the page does
    // not count. If the field is missing, the inner find gives npos and the check fails too.
    EXPECT_NE(page->body.find("required", page->body.find("name=\"email\"")), std::string::npos);
    // Offline: nothing loaded from elsewhere.
    EXPECT_EQ(page->body.find("http"), std::string::npos);
}

TEST_F(LoginPageTest, EveryValueOnTheStartPageIsEscaped) {
    // Holds the characters that matter in HTML text and in quoted attributes: angle brackets,
    // double quotes and a single quote.
    const std::string attack = "<script>alert(\"x\")</script>'";
    const std::string escaped = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&#39;";
    const auto page =
        _client->Get("/login-network/start?" +
                     platform_sdk::FormEncoded({{"redirect", std::string(GAME_LINK) + "?a=" + attack},
                                                {"provider", attack},
                                                {"client_id", attack}}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The redirect still begins with the game's link, so it is accepted with its query and the
    // hostile text does reach the page.
    EXPECT_NE(page->body.find("value=\"" + std::string(GAME_LINK) + "?a=" + escaped + "\""),
              std::string::npos);
    EXPECT_NE(page->body.find("name=\"provider\" value=\"" + escaped + "\""), std::string::npos);
    EXPECT_NE(page->body.find("name=\"client_id\" value=\"" + escaped + "\""), std::string::npos);
    // The provider is shown in the heading as well as in a hidden value, so both places need
    // escaping.
    EXPECT_NE(page->body.find("<h1>Sign in with " + escaped + "</h1>"), std::string::npos);
    EXPECT_EQ(page->body.find("<script"), std::string::npos);
    EXPECT_EQ(page->body.find("alert(\""), std::string::npos);
}

TEST_F(LoginPageTest, RedirectsOutsideTheGameAreRefused) {
    // Covers a foreign site, an empty value, a link that shares only the scheme's name, and a
    // script URL.
    for (const std::string redirect : {"https://example.com/steal", "", "zarvo:/x", "javascript:alert(1)"}) {
        const auto start =
            _client->Get("/login-network/start?" +
                         platform_sdk::FormEncoded({{"redirect", redirect}, {"provider", "google"}}));
        ASSERT_TRUE(start);
        EXPECT_EQ(start->status, 400) << redirect;
        // The authorize route must check the redirect itself, because a form can be posted without
        // visiting the start page.
        const auto authorized = Authorize(redirect, "eve@example.com");
        ASSERT_TRUE(authorized);
        EXPECT_EQ(authorized->status, 400) << redirect;
        // A bad redirect gets a plain 400, as sending the error there would mean following the
        // refused address.
        EXPECT_FALSE(authorized->has_header("Location")) << redirect;
    }
}

TEST_F(LoginPageTest, AuthorizeSendsTheIdentityBackToTheGameLink) {
    const auto answer = Authorize(GAME_LINK, "Fay@Example.com", "Fay F");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 303);
    const std::string location = answer->get_header_value("Location");
    // The result travels after the '#', a part of the address that browsers do not send to
    // servers.
    ASSERT_TRUE(location.starts_with(std::string(GAME_LINK) + "#result=")) << location;

    const platform_sdk::Web3AuthResponse response = platform_sdk::ResponseFromLink(location);
    ASSERT_FALSE(response.error) << *response.error;
    EXPECT_EQ(response.userInfo.email, "fay@example.com");
    EXPECT_EQ(response.userInfo.name, "Fay F");
    // The same identity as the network's JSON route, whose id token signs the player up.
    const auto json =
        _client->Post("/login-network/login", R"({"email": "fay@example.com"})", "application/json");
    ASSERT_TRUE(json);
    // The key is the same on both routes although this request gave no name and wrote the email in
    // lower case. A player thus gets the same wallet either way.
    EXPECT_EQ(nlohmann::json::parse(json->body)["privateKey"], response.privKey);
    const L2Tools::EthSigner signer(L2Tools::HexText::Decode(response.privKey));
    // The address and public key are derived from the returned private key, so the sign-up proves
    // that the key and the id token belong together.
    const nlohmann::json signUp{{"idToken", response.userInfo.idToken},
                                {"address", signer.Address()},
                                {"appPubKey", signer.CompressedPublicKey()},
                                {"email", response.userInfo.email},
                                {"username", "fay"}};
    EXPECT_EQ(Send("POST", "/api/auth/signup", signUp.dump()).status, 200);
}

TEST_F(LoginPageTest, ARefusedEmailComesBackAsTheLinksError) {
    // The redirect itself is good here, so the refusal goes back to the game as a 303 with an
    // error in the link, not as a 400 page.
    const auto answer = Authorize(GAME_LINK, "not an email");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 303);
    const std::string location = answer->get_header_value("Location");
    ASSERT_TRUE(location.starts_with(std::string(GAME_LINK) + "#error=")) << location;
    const platform_sdk::Web3AuthResponse response = platform_sdk::ResponseFromLink(location);
    ASSERT_TRUE(response.error);
    EXPECT_EQ(*response.error, "\"email\" must be an email address");
    EXPECT_TRUE(response.privKey.empty());
}

// Reading a link needs no backend, hence the plain test without the fixture.
TEST(LoginLinkTest, LinksWithoutAResultAreErrors) {
    // In turn: no fragment, an empty result, a result that cannot be read, and a fragment with
    // another name. Each must set an error and leave the key empty.
    for (const std::string& link :
         {std::string(GAME_LINK), std::string(GAME_LINK) + "#result=",
          std::string(GAME_LINK) + "#result=bm90IGpzb24", std::string(GAME_LINK) + "#other=1"}) {
        const platform_sdk::Web3AuthResponse response = platform_sdk::ResponseFromLink(link);
        EXPECT_TRUE(response.error.has_value()) << link;
        EXPECT_TRUE(response.privKey.empty()) << link;
    }
}

} // namespace
} // namespace bw::test
