/*
 * Forwards a sound name to the AudioSM held by audioSingleton; when there is none, the sound is
 * dropped with a logged warning.
 */
#include "services/audio_manager_so.hpp"

#include "platform/engine/base/log.hpp"
#include "services/audio_sm.hpp"

namespace bw {

void AudioManagerSO::Play(std::string_view sound) {
    if (AudioSM* manager = audioSingleton.get()) {
        manager->Play(sound);
        return;
    }
    engine::Log::Warning("AudioManagerSO " + name + " has no audio manager to play " + std::string(sound),
                         this);
}

} // namespace bw
