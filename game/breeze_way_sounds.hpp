#pragma once

#include "flow/coin_event_data.hpp"
#include "game/player_stack_controller.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "services/audio_manager_so.hpp"

#include <string>

namespace bw {

// The runner's sounds, played by name through the audio manager: cubes gained and lost, zips, and the
// end of the run (the finish when the rider had passed the finish line, else the fail).
class BreezeWaySounds : public engine::Component {
public:
    engine::Ref<AudioManagerSO> audioManager;
    engine::Ref<PlayerStackController> playerStack;
    std::string cubeCollectedSound;
    std::string cubeLostSound;
    std::string zipSound;
    std::string finishSound;
    std::string failSound;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("audioManager", &BreezeWaySounds::audioManager),
                             engine::Setting("playerStack", &BreezeWaySounds::playerStack),
                             engine::Setting("cubeCollectedSound", &BreezeWaySounds::cubeCollectedSound),
                             engine::Setting("cubeLostSound", &BreezeWaySounds::cubeLostSound),
                             engine::Setting("zipSound", &BreezeWaySounds::zipSound),
                             engine::Setting("finishSound", &BreezeWaySounds::finishSound),
                             engine::Setting("failSound", &BreezeWaySounds::failSound));

    void OnCubeCollected() { Play(cubeCollectedSound); }
    void OnCubeLost() { Play(cubeLostSound); }
    void OnZip(const CoinEventData&) { Play(zipSound); }
    void OnRunEnded();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const std::string& sound) const;
};

} // namespace bw
