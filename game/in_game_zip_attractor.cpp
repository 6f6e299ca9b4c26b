/*
 * Listens to the shared coin event between Start and OnDestroy and answers it with an icon that
 * rises, flies to the target and is then hidden and destroyed. OnGetCoin places the icon in screen
 * coordinates and leaves the rest to a tween sequence.
 */
#include "game/in_game_zip_attractor.hpp"

#include "flow/shared_sos.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

namespace {
using CoinAction = ActionOf<CoinEventData>;
} // namespace

void InGameZipAttractor::Start() {
    _mainCam = engine::Camera::main();
    if (CurrencyEvent* event = SharedSOs::OnCoinCollected()) {
        event->Add(CoinAction::Bind<&InGameZipAttractor::OnGetCoin>(this));
        // Set only after Add, so OnDestroy removes a handler just when one was added.
        _subscribed = engine::Ref<CurrencyEvent>(event);
    }
}

void InGameZipAttractor::OnDestroy() {
    if (_subscribed) {
        _subscribed->Remove(CoinAction::Bind<&InGameZipAttractor::OnGetCoin>(this));
    }
}

void InGameZipAttractor::OnGetCoin(CoinEventData data) {
    if (!coinIconTemplate || !to) {
        engine::Log::Warning("InGameZipAttractor: icon template or target not set", this);
        return;
    }
    engine::GameObject& icon = engine::Instantiate(*coinIconTemplate);
    engine::Transform& iconTransform = icon.transform();
    iconTransform.SetParent(&transform(), true);
    // Set after parenting, because a local scale is relative to the parent.
    iconTransform.SetLocalScale(to->localScale());
    if (data.positionType == CoinEventData::PositionType::Screen) {
        iconTransform.SetPosition(data.position);
    } else if (_mainCam) {
        // Projected so that both position types end up in screen space. Without a camera the icon
        // stays where it was spawned.
        iconTransform.SetPosition(_mainCam->WorldToScreenPoint(data.position));
    }
    // The callback runs about a second later, so it holds a Ref that it can test instead of a
    // plain reference.
    engine::Ref<engine::GameObject> flying(icon);
    // Both end points are read here, so a target that moves during the flight is not followed.
    engine::DOTween::Sequence()
        .Append(engine::DOMove(iconTransform,
                               iconTransform.position() + engine::Vector3{0.0f, RISE_PIXELS, 0.0f}, STEP_SEC)
                    .SetEase(engine::Ease::OutCirc))
        .Append(engine::DOMove(iconTransform, to->position(), STEP_SEC).SetEase(engine::Ease::OutCirc))
        .AppendCallback([flying] {
            if (flying) {
                flying->SetActive(false);
                engine::Destroy(*flying, DESTROY_DELAY_SEC);
            }
        })
        .SetLink(icon);
}

} // namespace bw
