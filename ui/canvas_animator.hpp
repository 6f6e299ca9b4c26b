/*
 * Describes a panel through two mirrored groups of settings, one for showing and one for hiding,
 * each with a switch, an ease and a duration for its fade and its slide. The settings table
 * exposes them by name, while isHidden and _initialized carry the run-time state. The indexed Show
 * and Hide pick a direction and then hand over to the plain ones.
 */
#pragma once

#include "flow/panel_visibility.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/easing.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/tween_animation.hpp"
#include "toolbox/delegate.hpp"
#include "toolbox/game_state_so.hpp"
#include "toolbox/scene_event.hpp"

#include <array>
#include <vector>

namespace bw {

// A screen's panel (with its own canvas and canvas group): shown while one of its states is current, it
// fades and slides in and out on real time, plays or rewinds its children's authored animations, and is
// deactivated once hidden.
class CanvasAnimator : public PanelVisibility {
public:
    // For a show this is the side the panel comes from, for a hide the side it leaves by.
    enum class SlideDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
    // Slides start and end this many screen sizes away.
    static constexpr float SLIDE_SCREENS = 1.5f;

    // Decides whether Awake ends in Show or in the hidden end state; CanvasAnimatorInitializer
    // reads it as well.
    bool startVisible = true;
    // Puts the panel at local zero in Awake, the same place a slide in ends.
    bool resetPosOnStart = true;
    bool blockRaycastWhenVisible = true;
    // Joined with associatedStates in Awake, where null entries are skipped. States assigned after
    // that are not subscribed.
    engine::Ref<GameStateSO> associatedState;
    std::vector<engine::Ref<GameStateSO>> associatedStates;
    // Has to be set before Awake, as the children are collected there when this or
    // rewindChildTweensOnHide is on.
    bool playChildTweensOnShow = false;
    // When off, Show sets the group's alpha to 1 at once.
    bool fadeIn = false;
    engine::Ease fadeInEase = engine::Ease::InOutSine;
    float fadeInDuration = 0.25f;
    bool slideIn = false;
    // The indexed Show overwrites this.
    SlideDirection slideInDirection = SlideDirection::Left;
    engine::Ease slideInEase = engine::Ease::InOutSine;
    float slideInDuration = 0.25f;
    // Raised at the end of Show, when the tweens have started but not finished.
    SceneEvent<> onShowEvents;
    bool rewindChildTweensOnHide = false;
    bool fadeOut = false;
    // If the panel also slides out, the longer of the two durations decides when it is
    // deactivated.
    float fadeOutDuration = 0.25f;
    engine::Ease fadeOutEase = engine::Ease::InOutSine;
    bool slideOut = false;
    SlideDirection slideOutDirection = SlideDirection::Left;
    engine::Ease slideOutEase = engine::Ease::InOutSine;
    float slideOutDuration = 0.25f;
    SceneEvent<> onHideEvents;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("startVisible", &CanvasAnimator::startVisible),
        engine::Setting("resetPosOnStart", &CanvasAnimator::resetPosOnStart),
        engine::Setting("blockRaycastWhenVisible", &CanvasAnimator::blockRaycastWhenVisible),
        engine::Setting("associatedState", &CanvasAnimator::associatedState),
        engine::Setting("associatedStates", &CanvasAnimator::associatedStates),
        engine::Setting("playChildTweensOnShow", &CanvasAnimator::playChildTweensOnShow),
        engine::Setting("fadeIn", &CanvasAnimator::fadeIn),
        engine::Setting("fadeInEase", &CanvasAnimator::fadeInEase),
        engine::Setting("fadeInDuration", &CanvasAnimator::fadeInDuration),
        engine::Setting("slideIn", &CanvasAnimator::slideIn),
        engine::Setting("slideInDirection", &CanvasAnimator::slideInDirection),
        engine::Setting("slideInEase", &CanvasAnimator::slideInEase),
        engine::Setting("slideInDuration", &CanvasAnimator::slideInDuration),
        engine::Setting("rewindChildTweensOnHide", &CanvasAnimator::rewindChildTweensOnHide),
        engine::Setting("fadeOut", &CanvasAnimator::fadeOut),
        engine::Setting("fadeOutDuration", &CanvasAnimator::fadeOutDuration),
        engine::Setting("fadeOutEase", &CanvasAnimator::fadeOutEase),
        engine::Setting("slideOut", &CanvasAnimator::slideOut),
        engine::Setting("slideOutDirection", &CanvasAnimator::slideOutDirection),
        engine::Setting("slideOutEase", &CanvasAnimator::slideOutEase),
        engine::Setting("slideOutDuration", &CanvasAnimator::slideOutDuration));

    // Guards against repeated calls: Show acts only while this is true, Hide only while it is
    // false. It changes at the start of a transition, not at its end.
    bool isHidden = true;

    void Show();
    void Hide();
    // Moving between panels of an ordered set (tabs): a higher index comes in from the right and sends the
    // old panel out to the left.
    void Show(int lastIndex, int newIndex);
    void Hide(int lastIndex, int newIndex);
    // Turns true at the end of Awake, which tells a panel that has hidden itself from one that has
    // not woken yet.
    bool IsInitialized() const { return _initialized; }
    bool IsHidden() const override { return isHidden; }

    static engine::Vector3 SlideOffset(SlideDirection direction);

protected:
    void Awake() override;

private:
    void CollectChildTweens();
    // Applies the hidden end state: alpha 0, raycasts and canvas off, object inactive.
    void Finalise();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _group;
    // Stays empty when neither child tween switch was on in Awake.
    std::vector<engine::Ref<engine::TweenAnimation>> _childTweens;
    bool _initialized = false;
};

// Pairs each direction with its name. A new enumerator needs a row here, a larger array size and a
// case in SlideOffset.
constexpr std::array<engine::EnumEntry<CanvasAnimator::SlideDirection>, 4>
EnumEntries(CanvasAnimator::SlideDirection) {
    return {{{CanvasAnimator::SlideDirection::Left, "Left"},
             {CanvasAnimator::SlideDirection::Right, "Right"},
             {CanvasAnimator::SlideDirection::Up, "Up"},
             {CanvasAnimator::SlideDirection::Down, "Down"}}};
}

} // namespace bw
