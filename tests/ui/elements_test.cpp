/*
 * Checks three small UI animations on a headless engine: an element that pops in and out, a scale
 * animation with its types and looping, and the tap hint. Elements are configured while inactive
 * and then switched on, so what they do on enable already sees its settings. The tests advance
 * game time or real time by fixed steps and compare scale, angle or visibility with the value due
 * at that moment.
 */
#include "flow/zarvo_game_manager.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/render/animator.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/log_capture.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"
#include "ui/pop_element_controller.hpp"
#include "ui/ui_scale_anim.hpp"
#include "ui/ui_tap_animation.hpp"

#include <string>
#include <vector>

namespace bw {
namespace {

using engine::GameObject;
using engine::Vector3;

class ElementsTest : public engine::test::UiFixture {
protected:
    // The object is inactive while the component is added and configured, so enabling it at the
    // end is the first time it runs with these settings. Without that, options such as `onEnable`
    // would be set too late to matter. The scene owns the component; the returned reference is
    // borrowed.
    template <class T, class Configure>
    T& MakeElement(const std::string& name, Configure configure) {
        GameObject& object = MakeRect(name, *canvas, {0, 0}, {100, 100}).gameObject();
        object.SetActive(false);
        T& made = object.AddComponent<T>();
        configure(made);
        object.SetActive(true);
        return made;
    }
    // Reads x alone, which stands for the whole scale as long as the animation scales evenly.
    static float ScaleOf(const engine::Component& component) { return component.transform().localScale().x; }
};

TEST_F(ElementsTest, AnAutoHidingElementShowsAtLevelStartAndHidesOnRealTimeWhilePaused) {
    engine::Animator* animator = nullptr;
    MakeElement<PopElementController>("Hint", [&](PopElementController& element) {
        animator = &element.gameObject().AddComponent<engine::Animator>();
        element.showOnEnable = false;
        element.autoHide = true;
        element.durationBeforeAutoHide = 2.0f;
    });
    const int isShowing = engine::Animator::StringToHash("isShowing");
    // One step is given so that a showing on enable would have appeared; with `showOnEnable` off,
    // the flag has to stay false until the level starts.
    headless.Step();
    EXPECT_FALSE(animator->GetBool(isShowing));
    ZarvoGameManager::StartLevel();
    EXPECT_TRUE(animator->GetBool(isShowing));
    // At time scale 0 game time stands still, so hiding can come only from a real-time wait: 1.9
    // seconds is just before the 2 seconds set above, 2.1 just after.
    engine::Time::SetTimeScale(0.0f);
    headless.StepRealSeconds(1.9);
    EXPECT_TRUE(animator->GetBool(isShowing));
    headless.StepRealSeconds(0.2);
    EXPECT_FALSE(animator->GetBool(isShowing)) << "hidden 2 s later although the game is paused";
}

TEST_F(ElementsTest, AnElementWithoutAnimatorScalesInAndLeavesTheLevelStartWhenDisabled) {
    auto& element = MakeElement<PopElementController>("Badge", [](PopElementController&) {});
    headless.StepRealSeconds(0.3);
    EXPECT_NEAR(ScaleOf(element), 1.0f, 1e-4) << "shown on enable";
    element.gameObject().SetActive(false);
    // Disabling drops the scale to zero at once, with no step in between.
    EXPECT_EQ(ScaleOf(element), 0.0f);
    ZarvoGameManager::StartLevel(); // no longer listening
    // Hiding an element that is already disabled has to be harmless and leave the scale at zero.
    element.Hide();
    EXPECT_EQ(ScaleOf(element), 0.0f);
}

TEST_F(ElementsTest, ScaleAnimationsByType) {
    struct Case {
        UIScaleAnim::AnimType type;
        float atStart, atOneTime, atTwoTimes;
    };
    // One `scaleTime` is half a second. In goes from 0.5 to 1 and stays, Out runs the other way
    // and stays, and InAndOut spends one `scaleTime` on each direction, so it is back at 0.5 after
    // a full second.
    for (const Case& row : {Case{UIScaleAnim::AnimType::In, 0.5f, 1.0f, 1.0f},
                            Case{UIScaleAnim::AnimType::Out, 1.0f, 0.5f, 0.5f},
                            Case{UIScaleAnim::AnimType::InAndOut, 0.5f, 1.0f, 0.5f}}) {
        auto& anim = MakeElement<UIScaleAnim>("Pulse", [&](UIScaleAnim& made) {
            made.onEnable = true;
            made.animType = row.type;
            made.scaleFrom = 0.5f;
            made.scaleTo = 1.0f;
            made.scaleTime = 0.5f;
        });
        const auto type = static_cast<int>(row.type);
        // Compared exactly and before a step is made: the start value is set on enable, so the
        // element does not flash at a wrong size.
        EXPECT_EQ(ScaleOf(anim), row.atStart) << type;
        headless.StepSeconds(0.5);
        EXPECT_NEAR(ScaleOf(anim), row.atOneTime, 1e-4) << type;
        headless.StepSeconds(0.5);
        EXPECT_NEAR(ScaleOf(anim), row.atTwoTimes, 1e-4) << type;
    }
}

TEST_F(ElementsTest, ALoopingInAndOutRepeatsAndStopsWhereItIsWhenDisabled) {
    auto& anim = MakeElement<UIScaleAnim>("Pulse", [](UIScaleAnim& made) {
        made.onEnable = true;
        made.animType = UIScaleAnim::AnimType::InAndOut;
        made.loop = true;
        made.loops = -1;
        made.scaleFrom = 1.0f;
        made.scaleTo = 2.0f;
        made.scaleTime = 0.5f;
    });
    // One loop takes 1 second, half up and half down. After 2.5 seconds two loops are done and the
    // third is at its top, so the scale is 2.
    headless.StepSeconds(2.5);
    EXPECT_NEAR(ScaleOf(anim), 2.0f, 1e-3) << "up again in the third loop";
    headless.StepSeconds(0.2);
    // The scale is now somewhere on the way down. The value is recorded, not computed, because the
    // point is that disabling neither resets nor finishes it.
    const float at = ScaleOf(anim);
    anim.gameObject().SetActive(false);
    headless.StepSeconds(1.0);
    EXPECT_EQ(ScaleOf(anim), at);
}

TEST_F(ElementsTest, AnAnimationTypeOutsideTheEnumIsReportedAndNothingMoves) {
    // Capturing starts before the element is made, since the report may come as soon as it is
    // enabled.
    engine::LogCapture log;
    auto& anim = MakeElement<UIScaleAnim>("Pulse", [](UIScaleAnim& made) {
        made.onEnable = true;
        made.animType = static_cast<UIScaleAnim::AnimType>(7);
    });
    headless.StepSeconds(1.0);
    EXPECT_EQ(ScaleOf(anim), 1.0f);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(ElementsTest, TheTapHintPressesRipplesAndStartsOverEverySecond) {
    UITapAnimation& hint = MakeElement<UITapAnimation>("Tap Hint", [&](UITapAnimation& made) {
        made.textObj = &MakeRect("Text", made, {0, -100}, {200, 50}).transform();
        made.fingerObj = &MakeRect("Finger", made, {0, 0}, {80, 80}).transform();
        engine::Image& circle = MakeWidget<engine::Image>("Circle", made, {0, 0}, {80, 80});
        // The ripple starts switched off, so finding it enabled later proves that the animation
        // turned it on.
        circle.SetEnabled(false);
        made.circleObj = &circle.transform();
        made.circleImg = &circle;
    });
    engine::Transform& finger = *hint.fingerObj;
    engine::Image& circle = *hint.circleImg;
    headless.StepSeconds(0.55);
    EXPECT_TRUE(circle.enabled());
    // The finger is 19% into a swing back of 35 degrees: 30 - 6.65 gives about 23.35, with one
    // degree of tolerance for the frame steps.
    EXPECT_NEAR(finger.localEulerAngles().z, 30.0f - 35.0f * 0.19f, 1.0f)
        << "pressed to 30 degrees, now coming back";
    EXPECT_GT(hint.textObj->localScale().x, 1.0f);
    // At 0.8 seconds the press is over: the ripple has reached double size and is hidden, and the
    // text is back at its normal size.
    headless.StepSeconds(0.25);
    EXPECT_FALSE(circle.enabled());
    EXPECT_NEAR(hint.circleObj->localScale().x, 2.0f, 1e-3);
    EXPECT_NEAR(hint.textObj->localScale().x, 1.0f, 1e-3);
    headless.StepSeconds(0.3); // into the second round
    EXPECT_LT(hint.circleObj->localScale().x, 2.0f) << "the ripple starts over";
    // This is 1.6 seconds in, or 0.6 into the second round, close to the 0.55 at which the ripple
    // was visible in the first.
    headless.StepSeconds(0.5);
    EXPECT_TRUE(circle.enabled());
    EXPECT_GT(circle.color.a, 0.0f);
}

} // namespace
} // namespace bw
