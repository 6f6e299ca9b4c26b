/*
 * Points a virtual camera's follow target at one entry of a list, either the one that belongs to
 * the rarity mode or simply the next in turn.
 */
#include "ui/competition/vcam_switch_target.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

#include <algorithm>
#include <string>

namespace bw {

void VCamSwitchTarget::OnEnableListener() {
    // On enable, the mode is applied only if this component's own game state is the current one.
    if (state && GameState::CurrentState() == state.get()) {
        OnRarityChanged(ZarvoRarity::Current());
    }
}

void VCamSwitchTarget::OnRarityChanged(Rarity rarity) {
    // A rarity of value 2 gives index 1, or 2 in the claim view. A result outside the list leaves
    // the camera where it was and logs a warning.
    const int index = static_cast<int>(rarity) + (isClaimView ? 1 : 0) - 1;
    if (index < 0 || index >= static_cast<int>(targets.size())) {
        engine::Log::Warning("Invalid target for rarity " + std::string(MemberName(rarity)) + ", (" +
                                 gameObject().name + ")",
                             this);
        return;
    }
    if (engine::VirtualCamera* vcam = Vcam()) {
        vcam->follow = targets[index];
    }
}

void VCamSwitchTarget::SwitchTarget() {
    engine::VirtualCamera* vcam = Vcam();
    // An empty list has no next target.
    if (vcam == nullptr || targets.empty()) {
        return;
    }
    const auto current = std::find(targets.begin(), targets.end(), vcam->follow);
    // A target not in the list counts as -1, so the next is index 0; in a list of three, index 2
    // wraps to (2 + 1) % 3 = 0.
    const long position = current == targets.end() ? -1 : current - targets.begin();
    vcam->follow = targets[(position + 1) % static_cast<long>(targets.size())];
}

// The camera is looked up when first needed: a change can come before the first frame.
engine::VirtualCamera* VCamSwitchTarget::Vcam() {
    if (_vcam == nullptr) {
        _vcam = GetComponent<engine::VirtualCamera>();
    }
    return _vcam;
}

} // namespace bw
