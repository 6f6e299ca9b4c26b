/*
 * Ties each service component and data asset to the name under which the scene loader finds it, in
 * one call that takes no input and keeps no state of its own.
 */
#include "services/register_service_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "services/audio_manager_so.hpp"
#include "services/audio_sm.hpp"
#include "services/fps_counter.hpp"
#include "services/fps_display.hpp"
#include "services/particle_poolable.hpp"
#include "services/populate_pool_with_child.hpp"
#include "services/quality_manager.hpp"
#include "services/simple_poolable.hpp"
#include "services/vibration_setter.hpp"

namespace bw {

void RegisterServiceTypes() {
    engine::RegisterComponent<AudioSM>("AudioSM");
    // AudioManagerSO is the one type here registered as an asset; the others are components, which
    // live on game objects.
    engine::RegisterAsset<AudioManagerSO>("AudioManagerSO");
    engine::RegisterComponent<VibrationSetter>("VibrationSetter");
    engine::RegisterComponent<ParticlePoolable>("ParticlePoolable");
    engine::RegisterComponent<SimplePoolable>("SimplePoolable");
    engine::RegisterComponent<PopulatePoolWithChild>("PopulatePoolWithChild");
    engine::RegisterComponent<QualityManager>("QualityManager");
    engine::RegisterComponent<FPSCounter>("FPSCounter");
    engine::RegisterComponent<FPSDisplay>("FPSDisplay");
}

} // namespace bw
