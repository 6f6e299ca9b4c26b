/*
 * Animates a row of dots with coroutines and tweens. Show starts a routine that launches one
 * delayed pulse per dot, round after round; each pulse fades its dot in, then fades and shrinks
 * it. Hide clears the flag and stops the routines.
 */
#include "flow/loader.hpp"

#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

namespace {
void FadeAndShrink(engine::Image* dot, float durationSec) {
    engine::DOFade([dot] { return dot->color; }, [dot](const engine::Color& color) { dot->color = color; },
                   0.0f, durationSec)
        .SetLink(*dot);
    engine::DOScale(dot->transform(), 0.0f, durationSec);
}
} // namespace

void Loader::Start() {
    Hide();
}

void Loader::Show() {
    _isLoading = true;
    SetBackground(true);
    ClearDots();
    // With no dots a round would wait 0 s, so the routine is not started at all.
    if (!dots.empty()) {
        StartCoroutine(DotRoutine());
    }
}

void Loader::Hide() {
    SetBackground(false);
    ClearDots();
    StopAllCoroutines();
    _isLoading = false;
}

engine::Routine Loader::DotRoutine() {
    while (_isLoading) {
        for (std::size_t i = 0; i < dots.size() && _isLoading; ++i) {
            // Delays grow with the index: three dots at 0.2 s start after 0, 0.2 and 0.4 s, and
            // the next round begins after 0.6 s.
            StartCoroutine(DotPulse(dots[i], timeBetweenDots * static_cast<float>(i)));
        }
        co_await engine::WaitForSeconds{timeBetweenDots * static_cast<float>(dots.size())};
    }
}

// The reference is taken by value because the coroutine resumes after the caller has moved on.
engine::Routine Loader::DotPulse(engine::Ref<engine::Image> dot, float delaySec) {
    co_await engine::WaitForSeconds{delaySec};
    if (!dot) {
        co_return;
    }
    engine::Image* image = dot.get();
    const float durationSec = oneDotTime;
    // The previous pulse shrank the dot to zero, so its scale must be restored before it can show
    // again.
    image->transform().SetLocalScale(engine::Vector3::one());
    engine::DOFade([image] { return image->color; },
                   [image](const engine::Color& color) { image->color = color; }, 1.0f, durationSec)
        .SetLink(*image)
        .OnComplete([dot, durationSec] {
            if (dot) {
                FadeAndShrink(dot.get(), durationSec);
            }
        });
}

void Loader::SetBackground(bool enabled) {
    if (bgImage) {
        bgImage->SetEnabled(enabled);
    }
}

void Loader::ClearDots() {
    for (const engine::Ref<engine::Image>& dot : dots) {
        if (dot) {
            dot->color.a = 0.0f;
        }
    }
}

} // namespace bw
