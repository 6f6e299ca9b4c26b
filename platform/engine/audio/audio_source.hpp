#pragma once

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace engine {

// Plays clips on its object. Playback runs on the audio clock (real time that stands still while all
// output is paused); a non-looping play ends after the clip's length divided by the pitch.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    static constexpr auto Settings =
        MakeSettings(Setting("clip", &AudioSource::clip), Setting("volume", &AudioSource::volume),
                     Setting("pitch", &AudioSource::pitch), Setting("loop", &AudioSource::loop),
                     Setting("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup));

    // Starts `clip` from its beginning, cutting what this source played before (one-shots included).
    void Play();
    // Plays `oneShotClip` once on top of whatever the source plays.
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

private:
    double _clipEndSec = 0.0;    // on the audio clock; ignored while looping
    double _oneShotEndSec = 0.0; // the latest end of a one-shot
    bool _playing = false;
};

} // namespace engine
