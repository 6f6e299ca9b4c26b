/*
 * Feeds the shared touch state: the start of a drag stores its position and sets IsTouching, its
 * moves update the position, and its end or a level start clears the flag. Positions come from the
 * first touch, in viewport units.
 */
#include "game/input_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/render/camera.hpp"

namespace bw {

void InputController::Start() {
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&InputController::OnLevelStart>(this));
    _subscribed = true;
}

void InputController::OnDestroy() {
    if (_subscribed) {
        ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&InputController::OnLevelStart>(this));
    }
}

void InputController::OnLevelStart() {
    // Cuts off a drag held across a level start: OnDrag ignores it until a new drag begins.
    BreezeWayShared::IsTouching = false;
}

void InputController::OnBeginDrag(engine::PointerEventData&) {
    BreezeWayShared::TouchingPos = GetCurrentTouchPosition();
    BreezeWayShared::IsTouching = true;
}

void InputController::OnDrag(engine::PointerEventData&) {
    // Without a touch there is no new position to store, and without the flag the drag has already
    // been cut off.
    if (engine::Input::touchCount() == 0 || !BreezeWayShared::IsTouching) {
        return;
    }
    const engine::Vector2 position = GetCurrentTouchPosition();
    if ((position - BreezeWayShared::TouchingPos).sqrMagnitude() > 0.0f) {
        BreezeWayShared::TouchingPos = position;
    }
}

void InputController::OnEndDrag(engine::PointerEventData&) {
    BreezeWayShared::IsTouching = false;
}

engine::Vector2 InputController::GetCurrentTouchPosition() const {
    if (engine::Input::touchCount() == 0) {
        return BreezeWayShared::TouchingPos;
    }
    const engine::Vector2 screen = engine::Input::GetTouch(0).position;
    // Viewport units make a drag across half the screen measure 0.5 at any resolution.
    const engine::Vector3 viewport = engine::Camera::ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return {viewport.x, viewport.y};
}

} // namespace bw
