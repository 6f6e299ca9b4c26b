/*
 * Runs the game headless with account options and checks the account part of the JSON report it
 * prints. Account starts a run and returns that part, and also adds the output to _logs. Runs of
 * one test build on each other, since a later run starts from the account state an earlier one
 * left, so the order of the calls matters. A separate test checks how a default username is made
 * from an email.
 */
#include "app/breezeway/account_driver.hpp"
#include "localbackend/signed_token.hpp"
#include "tests/app/programs_fixture.hpp"
#include "ui/account/zarvo_register_form.hpp"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

class AccountOptionsTest : public ProgramsTest {
protected:
    // The account of a headless run of a few frames.
    nlohmann::json Account(std::vector<std::string> options) {
        std::vector<std::string> args{"breezeway", "--headless", "--json", "--frames", "30"};
        args.insert(args.end(), options.begin(), options.end());
        const ProgramOutput output = Run(args);
        EXPECT_EQ(output.exitCode, 0) << output.err;
        _logs += output.out + output.err;
        // With exceptions off, unreadable output parses to a discarded value, which is no object:
        // the check below fails and prints the output, and the caller gets an empty object.
        const nlohmann::json result = nlohmann::json::parse(output.out, nullptr, false);
        EXPECT_TRUE(result.is_object() && result.contains("account")) << output.out;
        return result.is_object() ? result.value("account", nlohmann::json::object())
                                  : nlohmann::json::object();
    }
    // Every byte the game wrote under its data folder.
    std::string DataBytes() const {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder / "data")) {
            if (entry.is_regular_file()) {
                // Opened as binary so that the bytes are searched exactly as stored, whatever the
                // kind of file.
                std::ifstream file(entry.path(), std::ios::binary);
                bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
        }
        return bytes;
    }
    // The first part of every access token the backend signs: its header, the same for all of them.
    static std::string TokenHeader() {
        const std::string token = SignedToken("any secret").Sign({{"sub", "x"}});
        return token.substr(0, token.find('.'));
    }

    std::string _logs;
};

// The name a run registers when none is given is always one the form takes.
TEST(DefaultUsername, TheEmailsLocalPartMadeIntoANameTheFormTakes) {
    // Each row shows a rule: the dot is dropped from zed.9, ab and 123 get the prefix player_, an
    // empty local part leaves the prefix alone, and the long name is cut to 15 characters.
    const std::pair<const char*, const char*> cases[] = {
        {"bea@example.com", "bea"},       {"zed.9@example.com", "zed9"},
        {"a.b@example.com", "player_ab"}, {"123@example.com", "player_123"},
        {"@example.com", "player_"},      {"averyveryverylongname@x.io", "averyveryverylo"},
    };
    for (const auto& [email, name] : cases) {
        const std::string made = AccountOptions::DefaultUsername(email);
        EXPECT_EQ(made, name) << email;
        EXPECT_TRUE(ZarvoRegisterForm::IsValidUsername(made)) << made;
    }
}

TEST_F(AccountOptionsTest, ANewSocialPlayerSignsUpAndTheNextRunStartsSignedIn) {
    const nlohmann::json first =
        Account({"--sign-in", "google", "--email", "new@example.com", "--username", "alice"});
    EXPECT_EQ(first["signedIn"], true);
    EXPECT_EQ(first["registered"], true);
    EXPECT_EQ(first["provider"], "GOOGLE");
    EXPECT_EQ(first["username"], "alice");
    EXPECT_EQ(first["email"], "new@example.com");
    EXPECT_TRUE(first["walletAddress"].is_string() &&
                first["walletAddress"].get<std::string>().starts_with("0x"));
    EXPECT_EQ(first["authErrors"], nlohmann::json::array());

    // No option names an account here, so being signed in can only come from what the first run
    // stored.
    const nlohmann::json second = Account({});
    EXPECT_EQ(second["signedIn"], true);
    EXPECT_EQ(second["registered"], false);
    EXPECT_EQ(second["username"], "alice");
    EXPECT_EQ(second["gems"], first["gems"]);

    // No access token in the clear in any file of the data folder, nor in what the runs printed.
    const std::string header = TokenHeader();
    EXPECT_EQ(DataBytes().find(header), std::string::npos);
    EXPECT_EQ(_logs.find(header), std::string::npos);
}

TEST_F(AccountOptionsTest, ClaimLogOutAndDeletionActOnTheAccount) {
    const nlohmann::json claimed =
        Account({"--sign-in", "apple", "--email", "bea@example.com", "--claim-daily"});
    ASSERT_EQ(claimed["signedIn"], true);
    // No username was given, so the name is the default made from the email's local part.
    EXPECT_EQ(claimed["username"], "bea");
    const nlohmann::json again = Account({"--claim-daily"});
    EXPECT_EQ(again["zips"], claimed["zips"]); // a day has not passed

    const nlohmann::json loggedOut = Account({"--log-out"});
    EXPECT_EQ(loggedOut["signedIn"], false);
    EXPECT_EQ(loggedOut["provider"], nullptr);
    // A run without options stays signed out, so the log-out outlives the run that made it.
    EXPECT_EQ(Account({})["signedIn"], false);

    const nlohmann::json back = Account({"--sign-in", "apple", "--email", "bea@example.com"});
    // The same provider and email find the existing account again, with its balance kept, rather
    // than register a new one.
    EXPECT_EQ(back["registered"], false);
    EXPECT_EQ(back["zips"], claimed["zips"]);
    const nlohmann::json deleted = Account({"--delete-account"});
    EXPECT_EQ(deleted["signedIn"], false);
    // The account is gone. Signing up anew stops at the wallet's second Immutable X registration, which
    // the service refuses: the attempt ends signed out.
    const nlohmann::json anew = Account({"--sign-in", "apple", "--email", "bea@example.com"});
    EXPECT_EQ(anew["signedIn"], false);
    EXPECT_EQ(anew["registered"], false);
}

TEST_F(AccountOptionsTest, AWalletSignsUpThenStartsSignedIn) {
    const nlohmann::json first =
        Account({"--sign-in", "wallet", "--email", "walt@example.com", "--username", "walt"});
    EXPECT_EQ(first["signedIn"], true);
    EXPECT_EQ(first["registered"], true);
    EXPECT_EQ(first["provider"], "Metamask");
    EXPECT_EQ(first["username"], "walt");
    EXPECT_EQ(first["email"], "walt@example.com");
    // No email or username this time: the wallet alone leads back to the account, as the equal
    // address confirms.
    const nlohmann::json second = Account({"--sign-in", "wallet"});
    EXPECT_EQ(second["signedIn"], true);
    EXPECT_EQ(second["registered"], false);
    EXPECT_EQ(second["walletAddress"], first["walletAddress"]);
}

TEST_F(AccountOptionsTest, ATakenNameIsReportedAndLeavesThePlayerSignedOut) {
    // Signing up and logging out in one run leaves the name sam in use with nobody signed in.
    Account({"--sign-in", "google", "--email", "one@example.com", "--username", "sam", "--log-out"});
    // Provider and email both differ from the first player's, so only the name can clash, and Sam
    // against sam shows that case does not count.
    const nlohmann::json taken =
        Account({"--sign-in", "twitter", "--email", "two@example.com", "--username", "Sam"});
    EXPECT_EQ(taken["signedIn"], false);
    EXPECT_EQ(taken["registered"], false);
    EXPECT_EQ(taken["authErrors"], nlohmann::json::array({"This username is already taken."}));
}

} // namespace
} // namespace bw::test
