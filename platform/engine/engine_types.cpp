/*
 * Registers the engine's built-in component and asset classes under string names, in a single call
 * that ends with the UI types.
 */
#include "platform/engine/engine_types.hpp"

#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/camera_brain.hpp"
#include "platform/engine/collider.hpp"
#include "platform/engine/impulse.hpp"
#include "platform/engine/mesh_renderer.hpp"
#include "platform/engine/particle_system.hpp"
#include "platform/engine/rigid_body.hpp"
#include "platform/engine/settings_table.hpp"
#include "platform/engine/trail_renderer.hpp"
#include "platform/engine/ui/ui_types.hpp"
#include "platform/engine/virtual_camera.hpp"

namespace engine {

// Each name is a literal separate from the class name, so renaming a class does not change the
// string it is registered under. A new engine type needs its own line here, with RegisterComponent
// or RegisterAsset according to its kind.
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
    // UI types keep their own list, so additions to them belong in that function.
    RegisterUiTypes();
}

} // namespace engine
