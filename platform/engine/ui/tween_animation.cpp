/*
 * Plays one tween on a property of its own object and can put that property back. The starting
 * value is recorded once, at Awake or at an earlier Rewind or Play, and Play goes through Rewind
 * so that each run begins from it. The switches over animationType must agree on what _startValue
 * holds.
 */
#include "platform/engine/ui/tween_animation.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace engine {

void TweenAnimation::Awake() {
    RecordStart();
}

void TweenAnimation::Start() {
    if (autoPlay) {
        Play();
    }
}

void TweenAnimation::OnDestroy() {
    _tween.Kill();
}

void TweenAnimation::RecordStart() {
    // Recording again during a tween would take a half-animated value as the start.
    if (_hasStart) {
        return;
    }
    _hasStart = true;
    switch (animationType) {
    case Kind::Move:
        _startValue = transform().localPosition();
        break;
    case Kind::Scale:
        _startValue = transform().localScale();
        break;
    case Kind::Rotate:
        _startValue = transform().localEulerAngles();
        break;
    case Kind::Fade:
        _startValue = Vector3(Alpha(), 0.0f, 0.0f);
        break;
    }
}

void TweenAnimation::Rewind() {
    RecordStart();
    // Killed before the start value is written, so the old tween cannot overwrite it.
    _tween.Kill();
    switch (animationType) {
    case Kind::Move:
        transform().SetLocalPosition(_startValue);
        break;
    case Kind::Scale:
        transform().SetLocalScale(_startValue);
        break;
    case Kind::Rotate:
        transform().SetLocalEulerAngles(_startValue);
        break;
    case Kind::Fade:
        SetAlpha(_startValue.x);
        break;
    }
}

void TweenAnimation::Play() {
    Rewind();
    switch (animationType) {
    case Kind::Move:
        _tween = DOLocalMove(transform(), endValue, duration);
        break;
    case Kind::Scale:
        _tween = DOScale(transform(), endValue, duration);
        break;
    case Kind::Rotate:
        _tween = DOLocalRotate(transform(), endValue, duration);
        break;
    case Kind::Fade:
        // The lambdas capture this, so the tween must not outlive the component; OnDestroy kills
        // it.
        _tween = DOTween::To([this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, endValue.x,
                             duration);
        break;
    }
    _tween.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(ignoreTimeScale).SetLink(*this);
}

// Must prefer the same target as SetAlpha, or a fade would read one alpha and write another. With
// neither target it reports 1, and SetAlpha does nothing.
float TweenAnimation::Alpha() const {
    if (const auto* group = GetComponent<CanvasGroup>()) {
        return group->alpha;
    }
    const auto* graphic = GetComponent<Graphic>();
    return graphic != nullptr ? graphic->color.a : 1.0f;
}

void TweenAnimation::SetAlpha(float alpha) {
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
    } else if (auto* graphic = GetComponent<Graphic>()) {
        graphic->color.a = alpha;
    }
}

} // namespace engine
