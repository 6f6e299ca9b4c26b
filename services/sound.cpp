/*
 * Picks a clip by random index, or returns null when the record has no clips.
 */
#include "services/sound.hpp"

#include "platform/engine/math/random.hpp"

namespace bw {

engine::AudioClip* Sound::RandomClip() const {
    if (clips.empty()) {
        return nullptr;
    }
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].get();
}

} // namespace bw
