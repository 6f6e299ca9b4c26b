#pragma once

#include "flow/zarvo_gameplay.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// Switches from the home camera to the in-game camera for a level and back on returning home; the
// in-game camera stays on through the end screen.
class CameraStateController : public ZarvoGameplay {
public:
    engine::Ref<engine::GameObject> homeCamera;
    engine::Ref<engine::GameObject> inGameCamera;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("homeCamera", &CameraStateController::homeCamera),
                             engine::Setting("inGameCamera", &CameraStateController::inGameCamera));

    void OnStartLevel() override { UseInGameCamera(true); }
    void OnReturnToHome() override { UseInGameCamera(false); }

private:
    void UseInGameCamera(bool inGame);
};

} // namespace bw
