/*
 * Checks the score label and the new-record badge of the end screen. The label reads a shared
 * score variable when it is enabled and follows its changes until it is disabled. The badge is
 * shown or hidden by a comparison of score and best, and its layout group is switched off and on
 * again over the next frames.
 */
#include "platform/engine/core/game_object.hpp"
#include "platform/headless/test_world.hpp"
#include "ui/competition/score_new_record_controller.hpp"
#include "ui/competition/score_text_controller.hpp"

#include <gtest/gtest.h>

namespace bw {
namespace {

// The end screen's score label and new-record badge in a headless world.
class ScoreWidgetsTest : public ::testing::Test {
protected:
    // The label's object is active only once score and digit count are set, because enabling it
    // already writes the text.
    ScoreTextController& MakeScoreText(int totalDigits) {
        engine::GameObject& object = _test.Create("Score Text");
        object.SetActive(false);
        object.AddComponent<engine::Text>();
        auto& controller = object.AddComponent<ScoreTextController>();
        controller.score = &_score;
        controller.totalDigits = totalDigits;
        object.SetActive(true);
        return controller;
    }
    std::string Shown(const ScoreTextController& controller) const {
        return controller.GetComponent<engine::Text>()->text;
    }

    engine::TestWorld _test;
    // The scene holds the variable and the fixture a reference. The initializer uses _test, which
    // must therefore be declared first.
    IntVar& _score = _test.world().activeScene().AddAsset<IntVar>("Score");
};

struct PaddingCase {
    int score;
    int totalDigits;
    const char* zeros;
};

TEST_F(ScoreWidgetsTest, TheScoreIsPaddedWithZerosInTheirOwnColourUpToItsDigits) {
    // 42 in six digits needs four zeros, and 0 counts as one digit, so it gets five. A score
    // longer than the field, 1234567 in six, is shown whole.
    const PaddingCase cases[] = {
        {42, 6, "0000"}, {0, 6, "00000"}, {123456, 6, ""}, {1234567, 6, ""}, {7, 3, "00"}};
    for (const PaddingCase& padding : cases) {
        _score.SetValue(padding.score);
        const ScoreTextController& text = MakeScoreText(padding.totalDigits);
        // The colour tags for the zeros are written even when there are none.
        EXPECT_EQ(Shown(text), std::string("<color=#FFFFFF>") + padding.zeros + "</color><color=#FF00FF>" +
                                   std::to_string(padding.score) + "</color>")
            << padding.score;
    }
}

TEST_F(ScoreWidgetsTest, TheLabelFollowsTheScoreOnlyWhileEnabled) {
    ScoreTextController& text = MakeScoreText(6);
    // Takes effect with the next change of score. The green part 0.5 becomes 80 in hexadecimal,
    // 127.5 rounded up to 128.
    text.scoreColor = {1.0f, 0.5f, 0.0f, 1.0f};
    _score.SetValue(120);
    EXPECT_EQ(Shown(text), "<color=#FFFFFF>000</color><color=#FF8000>120</color>");

    text.gameObject().SetActive(false);
    _score.SetValue(0);
    EXPECT_EQ(Shown(text), "<color=#FFFFFF>000</color><color=#FF8000>120</color>");
    text.gameObject().SetActive(true);
    EXPECT_EQ(Shown(text), "<color=#FFFFFF>00000</color><color=#FF8000>0</color>");
}

TEST_F(ScoreWidgetsTest, AScoreReachingTheBestIsANewRecordAndTheBadgeIsLaidOutAgain) {
    engine::GameObject& badge = _test.Create("New Record");
    auto& group = badge.AddComponent<engine::VerticalLayoutGroup>();
    auto& record = _test.Add<ScoreNewRecordController>("End Game");
    record.newRecordAlert = &group;

    // Equal scores count as a record, even 0 against 0.
    const struct {
        int score;
        int best;
        bool shown;
    } cases[] = {{100, 100, true}, {99, 100, false}, {101, 100, true}, {0, 0, true}};
    for (const auto& check : cases) {
        record.CheckRecord(check.score, check.best);
        EXPECT_EQ(badge.activeSelf(), check.shown) << check.score << " against " << check.best;
        // The group is off right after each check, also when the badge stays hidden, and must be
        // on again within two frames.
        EXPECT_FALSE(group.enabled());
        _test.Step(2);
        EXPECT_TRUE(group.enabled());
    }
}

} // namespace
} // namespace bw
