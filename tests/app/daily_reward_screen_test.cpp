/*
 * Plays a player's daily claim on the home screen: sign up, press the claim button, watch the
 * countdown that takes its place, then start the game again over the same store. The helpers read
 * the user and the screen afresh on each call, so the waits can poll them until an answer has
 * arrived.
 */
#include "sdk/account/zarvo_user.hpp"
#include "tests/app/game_screens_fixture.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* CLAIM_BUTTON = "UI/Home/Daily Reward/Claim Button";
constexpr const char* WAIT_TEXT = "UI/Home/Daily Reward/Wait Text";
// The local backend's daily reward.
constexpr int DAILY_ZIPS = 500;
constexpr int DAY_SEC = 24 * 3600;

// Gives -1 while there is no user, which the wait after the restart tells apart from a user with 0
// zips.
int Zips() {
    const User* user = ZarvoUser::GetUser();
    return user != nullptr ? user->Zips : -1;
}

// The seconds of a countdown text: "1D 00:00:00" or "23:59:59"; none for another text.
std::optional<int> CountdownSeconds(const std::string& text) {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // For "23:59:59" this form stops after the first number, as no D follows, and leaves 23 in
    // `days`; hence the reset before the second form.
    if (std::sscanf(text.c_str(), "%dD %d:%d:%d", &days, &hours, &minutes, &seconds) != 4) {
        days = 0;
        if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) {
            return std::nullopt;
        }
    }
    // "1D 00:00:00" gives 86400 and "23:59:59" gives 86399.
    return ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
}

// A missing element or another text gives -1, which fails the lower bounds below.
int Countdown() {
    return CountdownSeconds(UiDriver::TextAt(WAIT_TEXT).value_or("")).value_or(-1);
}

bool Shown(const char* path) {
    const engine::GameObject* element = UiDriver::Find(path);
    return element != nullptr && element->activeInHierarchy();
}

TEST_F(GameScreensTest, TheDailyZipsAreClaimedOnceAndTheButtonGivesWayToADaysCountdown) {
    StartGame(SignUp("google", "daily@example.com", "daily"));
    const int before = Zips();
    ASSERT_TRUE(_ui->WaitReachable(CLAIM_BUTTON) && _ui->Press(CLAIM_BUTTON)) << _ui->error();
    ASSERT_TRUE(_ui->WaitForAnswer([before] { return Zips() == before + DAILY_ZIPS; }, "the claimed zips"))
        << _ui->error();

    // The wait text counts down the day on the wall clock.
    ASSERT_TRUE(_ui->WaitUntil([] { return !Shown(CLAIM_BUTTON) && Shown(WAIT_TEXT); }, "the countdown"))
        << _ui->error();
    const int first = Countdown();
    // Passes for 86396 to 86400, leaving the claim and the waits up to 4 s.
    EXPECT_GT(first, DAY_SEC - 5) << UiDriver::TextAt(WAIT_TEXT).value_or("");
    EXPECT_LE(first, DAY_SEC);
    ASSERT_TRUE(
        _ui->WaitForAnswer([first] { return Countdown() != first; }, "the next second", 3.0, 1.0 / 60.0))
        << _ui->error();
    EXPECT_LT(Countdown(), first) << "it counts down";
    EXPECT_GT(Countdown(), DAY_SEC - 10);
    EXPECT_FALSE(_ui->Press(CLAIM_BUTTON)) << "a second claim has no button to press";

    // The next start, signed in with the stored token, counts down still and has not paid twice.
    StartGame();
    ASSERT_TRUE(_ui->WaitForAnswer([] { return Zips() >= 0 && Shown(WAIT_TEXT); }, "the signed-in home"))
        << _ui->error();
    EXPECT_FALSE(Shown(CLAIM_BUTTON));
    EXPECT_GT(Countdown(), DAY_SEC - 30);
    EXPECT_EQ(Zips(), before + DAILY_ZIPS);
}

} // namespace
} // namespace bw::test
