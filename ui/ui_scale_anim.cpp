/*
 * Runs scale tweens on the component's own transform. OnEnable picks an animation by animType;
 * each one first snaps the scale to its start value, so it does not depend on where an earlier run
 * stopped. The tweens come from ScaleTween, and looping is added by the callers.
 */
#include "ui/ui_scale_anim.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

#include <string>

namespace bw {

void UIScaleAnim::OnEnable() {
    if (!onEnable) {
        return;
    }
    switch (animType) {
    case AnimType::In:
        ScaleIn();
        return;
    case AnimType::Out:
        ScaleOut();
        return;
    case AnimType::InAndOut:
        ScaleInAndOut();
        return;
    }
    // Reached only when animType holds a number outside the three enumerators, since each case
    // returns.
    engine::Log::Error(
        "UIScaleAnim: animType " + std::to_string(static_cast<int>(animType)) + " is out of range", this);
}

void UIScaleAnim::OnDisable() {
    if (loop) {
        engine::DOKill(transform());
        _inAndOutLoopSeq.Kill();
    }
}

engine::Tween UIScaleAnim::ScaleTween(float to, engine::Ease ease) {
    return engine::DOScale(transform(), to, scaleTime).SetEase(ease);
}

void UIScaleAnim::ScaleIn() {
    transform().SetLocalScale(engine::Vector3::one() * scaleFrom);
    engine::Tween tween = ScaleTween(scaleTo, easeIn);
    if (loop) {
        tween.SetLoops(loops, loopType);
    }
}

void UIScaleAnim::ScaleOut() {
    transform().SetLocalScale(engine::Vector3::one() * scaleTo);
    engine::Tween tween = ScaleTween(scaleFrom, easeOut);
    if (loop) {
        tween.SetLoops(loops, loopType);
    }
}

void UIScaleAnim::ScaleInAndOut() {
    transform().SetLocalScale(engine::Vector3::one() * scaleFrom);
    if (loop) {
        // A repeated call would otherwise leave two sequences driving the same scale.
        _inAndOutLoopSeq.Kill();
        _inAndOutLoopSeq = engine::DOTween::Sequence()
                               .Append(ScaleTween(scaleTo, easeIn))
                               .Append(ScaleTween(scaleFrom, easeOut))
                               .SetLoops(loops, loopType)
                               .SetLink(*this);
    } else {
        // ScaleOut begins by setting scaleTo, the value this tween has just reached, so the join
        // shows no jump.
        ScaleTween(scaleTo, easeIn).OnComplete([this] { ScaleOut(); });
    }
}

} // namespace bw
