/*
 * Turns one camera object off and the other on, skipping whichever is unset.
 */
#include "flow/camera_state_controller.hpp"

namespace bw {

void CameraStateController::UseInGameCamera(bool inGame) {
    if (homeCamera) {
        homeCamera->SetActive(!inGame);
    }
    if (inGameCamera) {
        inGameCamera->SetActive(inGame);
    }
}

} // namespace bw
