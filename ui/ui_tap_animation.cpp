/*
 * Builds one endless sequence from tweens placed at absolute times. The finger tilts and shrinks
 * until 0.5, then recovers until 1.0, which sets the length of a pass; the circle and text play
 * within that second half.
 */
#include "ui/ui_tap_animation.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

using engine::Ease;
using engine::Vector3;

void UITapAnimation::Start() {
    // Checked before anything is built, because the code below dereferences all four references.
    if (!fingerObj || !circleObj || !textObj || !circleImg) {
        engine::Log::Error("UITapAnimation needs its finger, circle, circle image and text", this);
        return;
    }
    engine::Transform& finger = *fingerObj;
    engine::Transform& circle = *circleObj;
    engine::Transform& text = *textObj;
    // The callbacks run after Start returns, so they capture this pointer by value.
    engine::Image* image = circleImg.get();
    // The circle is enabled at 0.5, grows and fades for 0.25, and is disabled at 0.75, just as its
    // alpha reaches zero. The text swells until 0.6 and is back by 0.7.
    _sequence =
        engine::DOTween::Sequence()
            .Insert(0.0f, engine::DOLocalRotate(finger, Vector3(0, 0, 30), 0.5f).SetEase(Ease::InQuad))
            .Insert(0.0f, engine::DOScale(finger, 0.9f, 0.5f).SetEase(Ease::InQuad))
            .InsertCallback(0.5f, [image] { image->SetEnabled(true); })
            .Insert(0.5f, engine::DOLocalRotate(finger, Vector3(0, 0, -5), 0.5f).SetEase(Ease::OutQuad))
            .Insert(0.5f, engine::DOScale(finger, 1.0f, 0.5f).SetEase(Ease::OutQuad))
            .Insert(0.5f, engine::DOScale(circle, 2.0f, 0.25f).SetEase(Ease::OutQuad))
            .Insert(0.5f,
                    engine::DOFade([image] { return image->color; },
                                   [image](const engine::Color& color) { image->color = color; }, 0.0f, 0.25f)
                        .SetEase(Ease::OutQuad))
            .InsertCallback(0.75f, [image] { image->SetEnabled(false); })
            .Insert(0.5f, engine::DOScale(text, 1.3f, 0.1f).SetEase(Ease::InQuad))
            .Insert(0.6f, engine::DOScale(text, 1.0f, 0.1f).SetEase(Ease::OutQuad))
            .SetLoops(-1)
            .SetLink(*this);
}

void UITapAnimation::OnDestroy() {
    _sequence.Kill();
}

} // namespace bw
