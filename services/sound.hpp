#pragma once

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"

#include <string>
#include <vector>

namespace bw {

// One named effect or music track: its candidate clips and how they are played.
struct Sound {
    std::string name;
    std::vector<engine::Ref<engine::AudioClip>> clips;
    float volume = 1.0f;
    float volumeVariance = 0.0f; // full width of the random volume factor around 1
    float pitch = 1.0f;
    float pitchVariance = 0.0f;
    bool loop = false;
    engine::Ref<engine::AudioSource> source; // made at start-up, one per record

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("name", &Sound::name), engine::Setting("clips", &Sound::clips),
        engine::Setting("volume", &Sound::volume), engine::Setting("volumeVariance", &Sound::volumeVariance),
        engine::Setting("pitch", &Sound::pitch), engine::Setting("pitchVariance", &Sound::pitchVariance),
        engine::Setting("loop", &Sound::loop));

    // A clip of `clips`, uniformly at random.
    engine::AudioClip* RandomClip() const;
};

} // namespace bw
