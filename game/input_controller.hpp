#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/pointer_events.hpp"

namespace bw {

// The full-screen drag surface of the game screen: turns drags into the shared touch state that steers
// the rider.
class InputController : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The first touch in viewport units (0 to 1 across the screen); the last drag position without one.
    engine::Vector2 GetCurrentTouchPosition() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelStart();

    bool _subscribed = false;
};

} // namespace bw
