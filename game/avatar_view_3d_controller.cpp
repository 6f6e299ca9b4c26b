/*
 * Shows one of two ground objects and hides the other; enabling goes back to the open grass.
 */
#include "game/avatar_view_3d_controller.hpp"

namespace bw {

void AvatarView3DController::OnEnable() {
    Refresh(false);
}

void AvatarView3DController::Refresh(bool isAvatarHub) {
    if (grassPlans) {
        grassPlans->SetActive(!isAvatarHub);
    }
    if (grassOnStand) {
        grassOnStand->SetActive(isAvatarHub);
    }
}

} // namespace bw
