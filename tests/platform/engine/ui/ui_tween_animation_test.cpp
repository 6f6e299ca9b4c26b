/*
 * Plays tween animations on a widget and reads the animated property back after stepping the
 * headless clock. The fixture's helper builds the widget and fills in the animation while the
 * object is inactive, then switches it on, after which the tests call Play or rely on autoPlay.
 * The time scale is global, so the test that stops it also restores it.
 */
#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/tween_animation.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"

namespace engine::test {
namespace {

using Kind = TweenAnimation::Kind;

class TweenAnimationTest : public UiFixture {
protected:
    // Takes a callable that changes the animation after the common defaults of 0.5 seconds and
    // linear easing, so a test states only what differs.
    template <class Configure>
    TweenAnimation& Make(Configure configure) {
        Image& image = MakeWidget<Image>("Badge", *canvas, {0, 0});
        // Kept inactive until configured: an animation with autoPlay must not start with half its
        // settings.
        image.gameObject().SetActive(false);
        auto& animation = image.gameObject().AddComponent<TweenAnimation>();
        animation.duration = 0.5f;
        animation.ease = Ease::Linear;
        configure(animation);
        image.gameObject().SetActive(true);
        return animation;
    }
};

TEST_F(TweenAnimationTest, EachKindPlaysFromWhereTheObjectWasAndRewindsThere) {
    struct Case {
        Kind kind;
        Vector3 end;
    };
    for (const Case& row : {Case{Kind::Move, {0, 100, 0}}, Case{Kind::Scale, {2, 2, 2}},
                            Case{Kind::Rotate, {0, 0, 90}}, Case{Kind::Fade, {0.25f, 0, 0}}}) {
        TweenAnimation& animation = Make([&](TweenAnimation& made) {
            made.animationType = row.kind;
            made.endValue = row.end;
        });
        // Gives the animated property as a vector for every kind. Fade puts its alpha in x,
        // matching endValue, where x is the target alpha.
        const auto read = [&animation, kind = row.kind]() -> Vector3 {
            switch (kind) {
            case Kind::Move:
                return animation.transform().localPosition();
            case Kind::Scale:
                return animation.transform().localScale();
            case Kind::Rotate:
                return animation.transform().localEulerAngles();
            case Kind::Fade:
                return {animation.GetComponent<Image>()->color.a, 0, 0};
            }
            return {};
        };
        const Vector3 start = read();
        Time::SetTimeScale(0.0f); // real time unless told otherwise
        animation.Play();
        // Longer than the 0.5 second duration, so the tween has reached its end value.
        headless.StepRealSeconds(0.6);
        EXPECT_NEAR(read().x, row.end.x, 1e-3) << static_cast<int>(row.kind);
        EXPECT_NEAR(read().y, row.end.y, 1e-3) << static_cast<int>(row.kind);
        EXPECT_NEAR(read().z, row.end.z, 1e-3) << static_cast<int>(row.kind);
        animation.Rewind();
        // Exact, unlike the checks above: rewinding has to restore the start value itself.
        EXPECT_EQ(read(), start) << static_cast<int>(row.kind);
        EXPECT_FALSE(animation.IsPlaying());
        Time::SetTimeScale(1.0f);
    }
}

// With a CanvasGroup beside the Image, Fade drives the group's alpha and leaves the image's colour
// alone.
TEST_F(TweenAnimationTest, AGroupFadesBeforeItsGraphicAndAutoPlayLoops) {
    TweenAnimation& animation = Make([](TweenAnimation& made) {
        made.gameObject().AddComponent<CanvasGroup>();
        made.animationType = Kind::Fade;
        made.endValue = {0, 0, 0};
        made.autoPlay = true;
        made.loops = -1;
        made.loopType = LoopType::Yoyo;
    });
    const CanvasGroup& group = *animation.GetComponent<CanvasGroup>();
    // One leg of the yoyo lasts 0.5 seconds, so alpha is near 0 here and near 1 after the next
    // step. The tolerance of 0.05 allows the clock to be 0.025 seconds off.
    headless.StepRealSeconds(0.5);
    EXPECT_NEAR(group.alpha, 0.0f, 0.05f);
    EXPECT_EQ(animation.GetComponent<Image>()->color.a, 1.0f);
    headless.StepRealSeconds(0.5);
    EXPECT_NEAR(group.alpha, 1.0f, 0.05f) << "back again";
    EXPECT_TRUE(animation.IsPlaying());

    animation.Play(); // from the start, not from where the loop is
    // Read without a step in between, so Play itself must put the start value back.
    EXPECT_EQ(group.alpha, 1.0f);
}

} // namespace
} // namespace engine::test
