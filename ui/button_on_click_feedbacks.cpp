/*
 * Runs the enabled click effects each time the button on the same object is clicked. Awake adds
 * the listener, and Play stops the transform's tweens, then starts sound, haptic and punches
 * independently of one another.
 */
#include "ui/button_on_click_feedbacks.hpp"

#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/engine/ui/button.hpp"
#include "services/audio_sm.hpp"
#include "services/vibration_manager.hpp"

namespace bw {

using engine::Vector3;

void ButtonOnClickFeedbacks::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { Play(); }, this);
    }
}

void ButtonOnClickFeedbacks::Play() {
    engine::Transform& self = transform();
    // The punches of an earlier click would otherwise go on writing the same scale and rotation as
    // the new ones.
    engine::DOKill(self);
    if (sfx && AudioSM::IsAlive()) {
        AudioSM::Instance().Play("click");
    }
    if (haptic) {
        VibrationManager::HapticSelection();
    }
    if (punchScale) {
        // A punch cut short leaves the scale wherever it was, so the next one has to start from
        // the resting size.
        self.SetLocalScale(Vector3::one());
        engine::DOPunchScale(self, Vector3::one() * punchScaleAmount, PUNCH_SEC, PUNCH_VIBRATO,
                             PUNCH_ELASTICITY)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([&self] { self.SetLocalScale(Vector3::one()); });
    }
    if (spine) {
        self.SetLocalRotation(engine::Quaternion::identity());
        engine::DOPunchRotation(self, Vector3(0.0f, 0.0f, SPIN_DEG), PUNCH_SEC, PUNCH_VIBRATO,
                                PUNCH_ELASTICITY)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([&self] { self.SetLocalRotation(engine::Quaternion::identity()); });
    }
}

} // namespace bw
