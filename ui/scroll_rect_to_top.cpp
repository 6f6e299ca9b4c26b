/*
 * Returns a scroll view to its top on chosen events and can lock it for one rarity. OnEnable calls
 * the same handler as the rarity event, so the lock fits the current rarity from the start.
 * Without a scroll view nothing happens.
 */
#include "ui/scroll_rect_to_top.hpp"

#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

// Looked up on first use and then kept; a failed lookup is tried again on the next call.
engine::ScrollRect* ScrollRectToTop::ScrollView() {
    if (_scrollRect == nullptr) {
        _scrollRect = GetComponent<engine::ScrollRect>();
    }
    return _scrollRect;
}

void ScrollRectToTop::Start() {
    if (onStart) {
        SetToTop();
    }
}

void ScrollRectToTop::OnEnable() {
    if (onEnable) {
        SetToTop();
    }
    if (onRarityChange) {
        ZarvoRarity::OnRarityChanged.Add(ActionOf<Rarity>::Bind<&ScrollRectToTop::OnRarity>(this));
    }
    // Runs even without a subscription, to set the lock. With onRarityChange on, it also scrolls
    // to the top, whatever onEnable says.
    OnRarity(ZarvoRarity::Current());
}

void ScrollRectToTop::OnDisable() {
    // The flag must keep its value while the component is enabled, so that this matches the Add in
    // OnEnable.
    if (onRarityChange) {
        ZarvoRarity::OnRarityChanged.Remove(ActionOf<Rarity>::Bind<&ScrollRectToTop::OnRarity>(this));
    }
}

void ScrollRectToTop::OnRarity(Rarity rarity) {
    if (onRarityChange) {
        SetToTop();
    }
    if (blockScrollingOnRarity && ScrollView() != nullptr) {
        ScrollView()->SetEnabled(rarity != blockedRarity);
    }
}

void ScrollRectToTop::SetToTop() {
    if (ScrollView() != nullptr) {
        ScrollView()->SetVerticalNormalizedPosition(1.0f);
    }
}

void ScrollRectToTop::AnimToTop(float duration) {
    engine::ScrollRect* view = ScrollView();
    if (view == nullptr) {
        return;
    }
    engine::DOTween::To([view] { return view->verticalNormalizedPosition(); },
                        [view](float position) { view->SetVerticalNormalizedPosition(position); }, 1.0f,
                        duration)
        .SetTarget(view)
        .SetLink(*view);
}

} // namespace bw
