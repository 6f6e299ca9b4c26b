/*
 * Runs the built command-line programs with chosen arguments and compares exit code, standard
 * output and standard error with what is expected. Most cases are rows of a table: RunTable runs
 * each row in a process run of its own, through the fixture's Run, and hands the captured output
 * to Check. Expectations are mainly substrings, so surrounding text may change without breaking a
 * row. Exit code 2 stands for arguments the parser rejects, 1 for well-formed arguments whose
 * value or file then fails, and 0 for success. Cases that must compare two runs or parse the
 * output call Run directly.
 */
#include "tests/app/programs_fixture.hpp"

#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

// The account example of the web3.js documentation, with its published address.
const std::string ETH_KEY = "4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
// The search for this text is case-sensitive, so a derived address must match in its mix of upper
// and lower case too, not only in its digits.
const std::string ETH_ADDRESS = "0x2c7536E3605D9C16a7a3D7b1898e529396a65c23";
// 63 zeros and a 1 make the full 64 digits. STARK_KEY.substr(1) is therefore one digit short,
// which the bad-input table uses for its "63 given" message.
const std::string STARK_KEY = std::string(63, '0') + "1";

// Rows are filled by position, so a row that sets a later field must spell out the ones before it:
// the "" ahead of errLacks in several rows is an outHas that demands nothing.
struct Row {
    std::vector<std::string> args; // the program's name first
    int exitCode = 0;
    // {folder} is expanded in these texts only; outHas and errLacks are compared as written.
    std::vector<std::string> errHas = {}; // texts standard error holds
    std::string outHas = {};              // a text standard output holds
    std::string errLacks = {};            // a text standard error must not hold
    std::string input = {};
};

// Uses EXPECT checks throughout, so one run reports every mismatch of a row and the table goes on
// to its next row.
void Check(const Row& row, const ProgramOutput& output) {
    EXPECT_EQ(output.exitCode, row.exitCode) << output.err;
    for (const std::string& text : row.errHas) {
        EXPECT_NE(output.err.find(text), std::string::npos) << "stderr lacks: " << text << "\n" << output.err;
    }
    // An empty outHas is found at position 0, so rows that leave it out pass here without a guard.
    EXPECT_NE(output.out.find(row.outHas), std::string::npos) << "stdout lacks: " << row.outHas << "\n"
                                                              << output.out;
    // Here the guard is needed: an empty text is found in any string, so without it each row that
    // leaves errLacks out would fail.
    if (!row.errLacks.empty()) {
        EXPECT_EQ(output.err.find(row.errLacks), std::string::npos) << output.err;
    }
}

class CommandLineTest : public ProgramsTest {
protected:
    void RunTable(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            std::string name;
            for (const std::string& arg : row.args) {
                name += " " + arg;
            }
            // The trace lasts until the end of this loop pass, so a failure inside Check names the
            // command line that caused it and not an earlier row's.
            SCOPED_TRACE(name);
            // The row is copied because the table is const and its expected texts are rewritten
            // below.
            Row expanded = row;
            for (std::string& text : expanded.errHas) {
                text = Expand(text);
            }
            Check(expanded, Run(row.args, row.input));
        }
    }
};

// Range rows sit just past a limit: 4294967296 is one above the largest accepted seed, and 0 is
// one below the smallest --runs. The unknown subcommand row also demands that "required" is
// absent, so the message must be about the stray word and not about a missing subcommand. The
// --screenshot row exists only in builds with the desktop backend.
TEST_F(CommandLineTest, UsageErrorsExitTwoWithTheMessageAndTheUsageLine) {
    RunTable({
        {{"zarvo-tool"},
         2,
         {"zarvo-tool: A subcommand is required", "Usage: zarvo-tool [OPTIONS] SUBCOMMAND"}},
        {{"zarvo-tool", "frobnicate"},
         2,
         {"unknown argument: frobnicate", "Run with --help"},
         "",
         "required"},
        {{"zarvo-tool", "l2", "stark-sign", "--stark-key", STARK_KEY},
         2,
         {"--hash is required", "Usage: zarvo-tool l2 stark-sign [OPTIONS]"}},
        {{"zarvo-tool", "score", "encrypt", "--key", "k", "--id", "1", "--random-id", "r", "--score", "x"},
         2,
         {"--score: \"x\" is not a whole number"}},
        {{"zarvo-local", "--port", "99999"},
         2,
         {"--port: 99999 is outside 0 to 65535", "Usage: zarvo-local"}},
        {{"zarvo-local", "--week-start", "2024-01-01T00:00:00Z"}, 2, {"--week-start requires --week-end"}},
        {{"zarvo-local", "--week-start", "monday", "--week-end", "2024-01-08T00:00:00Z"},
         2,
         {"not an ISO 8601 date-time: monday"}},
        {{"zarvo-local", "--remote-config", "feature"}, 2, {"--remote-config: not KEY=VALUE: feature"}},
        {{"zarvo-local", "--remote-config", "=on"}, 2, {"not KEY=VALUE: =on"}},
        {{"zarvo-tool", "analytics", "events", "--since", "monday"},
         2,
         {"--since: not an ISO 8601 date-time: monday", "Usage: zarvo-tool analytics events"}},
        {{"breezeway", "--level", "abc"},
         2,
         {"--level: \"abc\" is not a whole number", "Usage: breezeway [OPTIONS]"},
         "",
         "797693"},
        {{"breezeway", "--level", "-1"}, 2, {"--level: -1 is outside 0 to 2147483647"}},
        {{"breezeway", "--seed", "4294967296"}, 2, {"--seed: 4294967296 is outside 0 to 4294967295"}},
        {{"breezeway", "--bogus"}, 2, {"breezeway: unknown argument: --bogus"}},
        {{"breezeway", "--env", "cloud"}, 2, {"--env"}},
        {{"breezeway", "--mode", "legendary"},
         2,
         {"--mode: legendary not in {practice,common,limited,epic}"}},
        {{"breezeway", "--size", "10x10"}, 2, {"--size: \"10x10\" is not WIDTHxHEIGHT"}},
        {{"breezeway", "--headless", "--screenshot", "a.png"}, 2, {"--headless excludes --screenshot"}},
        {{"breezeway", "--screen", "Lobby"},
         2,
         {"--screen: Lobby not in {ZarvoPlay,ZarvoShop,ZarvoPrizes,ZarvoCompete,ZarvoRank,ZarvoBrawlResults,"
          "Pregame,Gameplay,ZarvoEndGame,SignIn,Profile,Setting,Register,DeleteAccount,Notifications,"
          "LostConnection,Welcome,Pause}"}},
        {{"breezeway", "--screen", "ZarvoShop", "--headless"}, 2, {"--headless excludes --screen"}},
        {{"breezeway", "--screen", "ZarvoShop", "--bot", "greedy"}, 2, {"--screen shows the player's game"}},
        {{"breezeway", "--world-cup", "--brawl", "0"}, 2, {"--world-cup excludes --brawl"}},
        {{"breezeway", "--brawl", "-1"}, 2, {"--brawl: -1 is outside 0 to 2147483647"}},
        {{"breezeway", "--runs", "0"}, 2, {"--runs: 0 is outside 1 to 2147483647"}},
        {{"breezeway", "--end-after", "0"}, 2, {"--end-after: 0 is outside 1 to 2147483647"}},
        {{"breezeway", "--screen", "ZarvoShop", "--brawl", "1"}, 2, {"--screen shows the player's game"}},
        {{"breezeway", "--buy", "LifeUnlimited"},
         2,
         {"--buy: LifeUnlimited not in {GemsPackOne,GemsPackTwo,", "Usage: breezeway [OPTIONS]"}},
#ifdef BW_HAVE_DESKTOP
        {{"breezeway", "--screenshot", "a.gif"},
         2,
         {"cannot write \"a.gif\": the name must end in .png, .bmp"}},
#endif
    });
}

// The expected version texts end in a line break, so extra characters straight after the version
// number fail the row.
TEST_F(CommandLineTest, EveryProgramTellsItsVersionAndTheToolHowToKeepKeysOffTheCommandLine) {
    RunTable({
        {{"breezeway", "--version"}, 0, {}, std::string("breezeway ") + BW_VERSION + "\n"},
        {{"zarvo-local", "--version"}, 0, {}, std::string("zarvo-local ") + BW_VERSION + "\n"},
        {{"zarvo-tool", "--version"}, 0, {}, std::string("zarvo-tool ") + BW_VERSION + "\n"},
        {{"zarvo-tool", "l2", "derive", "--help"}, 0, {}, "- reads it from standard input"},
        {{"zarvo-tool", "score", "decrypt", "--help"}, 0, {}, "- reads it from standard input"},
    });
}

// The --eth-key row passes 63 of the 64 digits and also requires that standard error does not
// repeat them, so a mistyped key stays out of the error output. The "-" row gives no input, which
// must be reported as a missing value.
TEST_F(CommandLineTest, BadInputFailsWithExitOneAndSaysWhy) {
    RunTable({
        {{"zarvo-tool", "json", "User", "--file", "{folder}"}, 1, {"cannot read {folder}: it is a folder"}},
        {{"zarvo-tool", "json", "User", "--file", "{folder}/none.json"},
         1,
         {"cannot read {folder}/none.json: No such file or directory"}},
        {{"zarvo-tool", "l2", "stark-sign", "--stark-key", STARK_KEY, "--hash", ""},
         1,
         {"Invalid hexadecimal text: no digits"}},
        {{"zarvo-tool", "l2", "checksum", "--address", "0x" + std::string(40, 'z')},
         1,
         {"Invalid address: not hexadecimal"}},
        {{"zarvo-tool", "l2", "checksum", "--address", "0x1234"},
         1,
         {"Invalid address: 40 hexadecimal digits expected, 4 given"}},
        {{"zarvo-tool", "l2", "derive", "--eth-key", ETH_KEY.substr(1)},
         1,
         {"Invalid private key: 64 hexadecimal digits expected, 63 given"},
         "",
         ETH_KEY.substr(1)},
        {{"zarvo-tool", "l2", "stark-sign", "--stark-key", STARK_KEY.substr(1), "--hash", "0x1"},
         1,
         {"Invalid Stark private key: 64 hexadecimal digits expected, 63 given"}},
        {{"zarvo-tool", "l2", "derive", "--eth-key", "-"}, 1, {"no value on standard input"}},
        {{"zarvo-tool", "analytics", "events", "--local-settings", "{folder}/missing.json"},
         1,
         {"cannot read {folder}/missing.json"}},
        {{"breezeway", "--local-settings", "{folder}/missing.json"},
         1,
         {"cannot read {folder}/missing.json", "the local backend is not available"}},
        {{"breezeway", "--assets", "{folder}"}, 1, {"no game scene {folder}/scenes/game.json"}},
    });
}

// The inputs end in a line feed, in nothing, and in a carriage return with a line feed; each must
// work, so the line end must not count as part of the key.
TEST_F(CommandLineTest, KeysAreReadFromStandardInputForADash) {
    RunTable({
        {{"zarvo-tool", "l2", "derive", "--eth-key", "-"}, 0, {}, ETH_ADDRESS, "", ETH_KEY + "\n"},
        {{"zarvo-tool", "l2", "eth-sign", "--eth-key", "-", "--message", "hi"},
         0,
         {},
         "signature",
         "",
         ETH_KEY},
    });
    const ProgramOutput fromInput =
        Run({"zarvo-tool", "l2", "stark-sign", "--stark-key", "-", "--hash", "0x1"}, STARK_KEY + "\r\n");
    const ProgramOutput fromArgument =
        Run({"zarvo-tool", "l2", "stark-sign", "--stark-key", STARK_KEY, "--hash", "0x1"});
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    // Equal output shows that the key read from input is the same as the one given as an argument,
    // and that signing the same hash twice gives the same result.
    EXPECT_EQ(fromInput.out, fromArgument.out);
}

// Neither --headless nor --json is passed, yet the result must still come out as JSON.
TEST_F(CommandLineTest, HeadlessRunPrintsTheJsonOnStandardOutputAndASummaryOnStandardError) {
    const ProgramOutput output =
        Run({"breezeway", "--level", "0", "--frames", "30", "--seed", "4", "--mode", "epic"});
    ASSERT_EQ(output.exitCode, 0) << output.err;
    // Must come before the next check: on empty output, size() - 1 wraps round to npos, which is
    // also what find returns, so that check would pass.
    ASSERT_FALSE(output.out.empty());
    // The first line break has to be the last character, which rules out both a second line and a
    // missing final break.
    EXPECT_EQ(output.out.find('\n'), output.out.size() - 1) << "one line: " << output.out;
    const nlohmann::json result = nlohmann::json::parse(output.out);
    EXPECT_EQ(result["frames"], 30);
    EXPECT_EQ(result["endReason"], "capped");
    EXPECT_EQ(result["account"]["rarity"], "epic");
    // Epic must be reached by a step from Limited, not set directly.
    EXPECT_NE(output.err.find("Setting Rarity to Epic, previous was Limited"), std::string::npos)
        << "chosen with the arrows: " << output.err;
    // The text stops at the opening bracket, so what the summary prints inside it is left
    // unchecked.
    EXPECT_NE(output.err.find("solo level 0 played by the greedy bot: capped after 30 frames ("),
              std::string::npos)
        << output.err;
    EXPECT_EQ(output.err.find('\r'), std::string::npos)
        << "no progress line where standard error is no terminal";
}

} // namespace
} // namespace bw::test
