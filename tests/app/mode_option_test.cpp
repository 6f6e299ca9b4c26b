#include "tests/app/programs_fixture.hpp"

#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

class ModeOptionTest : public ProgramsTest {
protected:
    // The result of a headless run of a few frames.
    nlohmann::json Play(std::vector<std::string> options) {
        std::vector<std::string> args{"breezeway", "--headless", "--json", "--frames", "30"};
        args.insert(args.end(), options.begin(), options.end());
        const ProgramOutput output = Run(args);
        EXPECT_EQ(output.exitCode, 0) << output.err;
        const nlohmann::json result = nlohmann::json::parse(output.out, nullptr, false);
        EXPECT_TRUE(result.is_object()) << output.out;
        return result.is_object() ? result : nlohmann::json::object();
    }
};

// The mode is chosen after the sign-in: a sign-in lifts Practice to Common, the arrows go on from there, and
// Practice signs the player out.
TEST_F(ModeOptionTest, TheModeFollowsTheSignInAndPracticeSignsOut) {
    const nlohmann::json signedIn =
        Play({"--sign-in", "google", "--email", "moira@example.com", "--username", "moira"});
    EXPECT_EQ(signedIn["account"]["rarity"], "common");
    EXPECT_EQ(signedIn["account"]["signedIn"], true);

    // Chosen on the compete tab, the mode lasts until home shows again: its play button picks Common for a
    // signed-in player, and a solo run starts there.
    const nlohmann::json epic = Play({"--mode", "epic"});
    EXPECT_EQ(epic["account"]["rarity"], "common");
    EXPECT_EQ(epic["account"]["signedIn"], true) << "the stored token signed in at the start";

    const nlohmann::json practice = Play({"--mode", "practice"});
    EXPECT_EQ(practice["account"]["rarity"], "practice");
    EXPECT_EQ(practice["account"]["signedIn"], false);

    const nlohmann::json signedOut = Play({"--mode", "limited"});
    EXPECT_EQ(signedOut["account"]["rarity"], "limited") << "the arrows work signed out too";
    EXPECT_EQ(signedOut["account"]["signedIn"], false);
}

} // namespace
} // namespace bw::test
