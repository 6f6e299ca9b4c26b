/*
 * Finds a trigger's clip by hashing each clip's trigger name in list order; among duplicates the
 * first one wins.
 */
#include "platform/engine/render/animator_controller.hpp"

#include "platform/engine/render/animator.hpp"

namespace engine {

const AnimationClip* AnimatorController::ClipFor(int triggerId) const {
    for (const AnimationClip& clip : clips) {
        if (Animator::StringToHash(clip.trigger) == triggerId) {
            return &clip;
        }
    }
    return nullptr;
}

} // namespace engine
