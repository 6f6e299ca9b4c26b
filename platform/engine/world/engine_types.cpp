/*
 * Fills the registries that turn a type name in a scene file into a C++ type. Component types and
 * data-asset types go in through separate calls, because the scene loader looks up an entry of
 * "components" in one registry and an entry of "assets" in the other. The UI types follow through
 * their own function. Registration has to come before the first scene or template is read, since a
 * name that is not found makes the loader refuse the whole file.
 */
#include "platform/engine/world/engine_types.hpp"

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/render/animator.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/camera_brain.hpp"
#include "platform/engine/render/impulse.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/engine/render/virtual_camera.hpp"
#include "platform/engine/ui/ui_types.hpp"

namespace engine {

// The strings are part of the file format: renaming one here makes the loader refuse files that
// still use the old name.
void RegisterEngineTypes() {
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<RigidBody>("RigidBody");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<CameraBrain>("CameraBrain");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    RegisterComponent<ImpulseSource>("ImpulseSource");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterComponent<TrailRenderer>("TrailRenderer");
    RegisterComponent<Animator>("Animator");
    RegisterAsset<AnimatorController>("AnimatorController");
    RegisterAsset<Material>("Material");
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterAsset<AudioClip>("AudioClip");
    RegisterAsset<AudioMixerGroup>("AudioMixerGroup");
    RegisterUiTypes();
}

} // namespace engine
