/*
 * Moves one panel between shown and hidden. Awake caches the canvas and group, hooks Show and Hide
 * to the linked states and sets the starting look. Show and Hide return early if isHidden already
 * matches, otherwise they flip it, kill the tweens targeted at this component and start new ones.
 * A hide ends in Finalise, called by a tween's completion or directly when nothing animates.
 */
#include "ui/canvas_animator.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

#include <algorithm>

namespace bw {

// Gives the off-screen end of a slide from the current screen size. At 1080 by 1920, Left is
// (-1620, 0, 0) and Up is (0, 2880, 0).
engine::Vector3 CanvasAnimator::SlideOffset(SlideDirection direction) {
    const auto width = static_cast<float>(engine::Screen::width()) * SLIDE_SCREENS;
    const auto height = static_cast<float>(engine::Screen::height()) * SLIDE_SCREENS;
    switch (direction) {
    case SlideDirection::Left:
        return {-width, 0.0f, 0.0f};
    case SlideDirection::Right:
        return {width, 0.0f, 0.0f};
    case SlideDirection::Up:
        return {0.0f, height, 0.0f};
    case SlideDirection::Down:
        return {0.0f, -height, 0.0f};
    }
    return engine::Vector3::zero();
}

void CanvasAnimator::Awake() {
    _canvas = GetComponent<engine::Canvas>();
    _group = GetComponent<engine::CanvasGroup>();
    if (resetPosOnStart) {
        transform().SetLocalPosition(engine::Vector3::zero());
    }
    // Has to come before the Show below, which may already play the collected animations.
    if (playChildTweensOnShow || rewindChildTweensOnHide) {
        CollectChildTweens();
    }
    // Show does nothing unless the panel counts as hidden, so this lets the startVisible branch
    // run in full.
    isHidden = true;
    std::vector<GameStateSO*> states;
    if (associatedState) {
        states.push_back(associatedState.get());
    }
    for (const engine::Ref<GameStateSO>& state : associatedStates) {
        if (state) {
            states.push_back(state.get());
        }
    }
    for (GameStateSO* state : states) {
        state->AddOnEnter(Action([this] { Show(); }, this, "Show"));
        state->AddOnExit(Action([this] { Hide(); }, this, "Hide"));
    }
    if (startVisible) {
        Show();
    } else {
        // Goes straight to the hidden end state, with no tweens and no onHideEvents.
        Finalise();
    }
    _initialized = true;
}

void CanvasAnimator::CollectChildTweens() {
    for (engine::TweenAnimation* animation :
         gameObject().GetComponentsInChildren<engine::TweenAnimation>(true)) {
        // An animation on the panel's own object is left out; the list holds those of its
        // descendants.
        if (&animation->gameObject() != &gameObject()) {
            _childTweens.emplace_back(animation);
        }
    }
}

void CanvasAnimator::Show() {
    if (!isHidden) {
        return;
    }
    isHidden = false;
    gameObject().SetActive(true);
    if (_canvas) {
        _canvas->SetEnabled(true);
    }
    if (_group) {
        _group->blocksRaycasts = blockRaycastWhenVisible;
    }
    // A hide still running must not finalise the panel shown again.
    engine::DOKill(this);
    if (playChildTweensOnShow) {
        for (const engine::Ref<engine::TweenAnimation>& animation : _childTweens) {
            if (animation) {
                animation->Play();
            }
        }
    }
    if (_group) {
        engine::CanvasGroup* group = _group.get();
        if (fadeIn) {
            // Starts from the current alpha: 0 after a finished hide, or perhaps 0.4 when a fade
            // out was interrupted.
            engine::DOTween::To([group] { return group->alpha; },
                                [group](float alpha) { group->alpha = alpha; }, 1.0f, fadeInDuration)
                .SetEase(fadeInEase)
                .SetUpdate(true)
                .SetTarget(this)
                .SetLink(*this);
        } else {
            group->alpha = 1.0f;
        }
    }
    if (slideIn) {
        // Unlike the fade, the slide starts from its full offset even when a hide was cut off
        // halfway.
        transform().SetLocalPosition(SlideOffset(slideInDirection));
        engine::DOLocalMove(transform(), engine::Vector3::zero(), slideInDuration)
            .SetEase(slideInEase)
            .SetUpdate(true)
            .SetTarget(this)
            .SetLink(*this);
    }
    onShowEvents.Invoke();
}

void CanvasAnimator::Hide() {
    if (isHidden) {
        return;
    }
    // Set before the tweens run, so IsHidden is already true while the panel is still on its way
    // out.
    isHidden = true;
    if (_group) {
        _group->blocksRaycasts = false;
    }
    engine::DOKill(this);
    if (rewindChildTweensOnHide) {
        for (const engine::Ref<engine::TweenAnimation>& animation : _childTweens) {
            if (animation) {
                animation->Rewind();
            }
        }
    }
    // With both a fade and a slide, the longer one finalises, so neither is cut short.
    const bool fading = fadeOut && _group;
    // With a fade of 0.25 and a slide of 0.4 this is false and the slide finalises; at equal
    // lengths the fade does. It is also false without a fade, which leaves the job to the slide.
    const bool fadeFinalises = fading && (!slideOut || fadeOutDuration >= slideOutDuration);
    if (fading) {
        engine::CanvasGroup* group = _group.get();
        engine::Tween fade =
            engine::DOTween::To([group] { return group->alpha; },
                                [group](float alpha) { group->alpha = alpha; }, 0.0f, fadeOutDuration)
                .SetEase(fadeOutEase)
                .SetUpdate(true)
                .SetTarget(this)
                .SetLink(*this);
        if (fadeFinalises) {
            fade.OnComplete([this] { Finalise(); });
        }
    }
    if (slideOut) {
        engine::Tween slide =
            engine::DOLocalMove(transform(), SlideOffset(slideOutDirection), slideOutDuration)
                .SetEase(slideOutEase)
                .SetUpdate(true)
                .SetTarget(this)
                .SetLink(*this);
        if (!fadeFinalises) {
            slide.OnComplete([this] { Finalise(); });
        }
    }
    // Listeners run as the hide begins, before the panel's object is deactivated.
    onHideEvents.Invoke();
    if (!fading && !slideOut) {
        Finalise();
    }
}

void CanvasAnimator::Finalise() {
    if (_group) {
        // Cleared even when no fade out ran, so that a later fade in starts from 0.
        _group->alpha = 0.0f;
        _group->blocksRaycasts = false;
    }
    if (_canvas) {
        _canvas->SetEnabled(false);
    }
    gameObject().SetActive(false);
}

// Going from index 1 to 3 brings this panel in from the right, 3 to 1 from the left. The direction
// is stored, so later plain Show calls use it too.
void CanvasAnimator::Show(int lastIndex, int newIndex) {
    slideInDirection = lastIndex < newIndex ? SlideDirection::Right : SlideDirection::Left;
    Show();
}

// Mirrors the indexed Show so that both panels travel the same way: 1 to 3 leaves to the left, 3
// to 1 to the right. Equal indexes give Right here but Left in Show.
void CanvasAnimator::Hide(int lastIndex, int newIndex) {
    slideOutDirection = lastIndex >= newIndex ? SlideDirection::Right : SlideDirection::Left;
    Hide();
}

} // namespace bw
