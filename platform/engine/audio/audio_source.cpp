/*
 * Turns each play request into an end time on the audio clock and an AudioPlay passed to the
 * output. Nothing fires when a clip runs out: isPlaying compares the stored end times with the
 * clock when asked, so _playing stays true after a natural end.
 */
#include "platform/engine/audio/audio_source.hpp"

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/core/game_object.hpp"

#include <algorithm>

namespace engine {

namespace {

double PlayLengthSec(const AudioClip& clip, float pitch) {
    // The floor keeps a zero or negative pitch from dividing by zero or giving a negative length:
    // a 2 s clip at pitch 0 counts as 200 s.
    const float speed = std::max(pitch, 0.01f);
    return static_cast<double>(clip.lengthSec / speed);
}

AudioPlay MakePlay(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
    AudioPlay play;
    play.sourceObject = source.gameObject().name;
    play.clip = clip.name;
    play.mixerGroup = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->name : std::string();
    play.volume = volume;
    play.pitch = source.pitch;
    play.loop = source.loop && !oneShot;
    play.oneShot = oneShot;
    return play;
}

} // namespace

void AudioSource::Play() {
    AudioClip* playing = clip.get();
    if (playing == nullptr) {
        return;
    }
    AudioOutput& output = AudioOutput::Current();
    _playing = true;
    _oneShotEndSec = 0.0;
    _clipEndSec = output.clockSec() + PlayLengthSec(*playing, pitch);
    output.Record(*this, MakePlay(*this, *playing, volume, false));
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
    AudioOutput& output = AudioOutput::Current();
    // The later end wins: with one one-shot ending at 5.0, a shorter one ending at 3.0 leaves 5.0.
    _oneShotEndSec = std::max(_oneShotEndSec, output.clockSec() + PlayLengthSec(oneShotClip, pitch));
    output.Record(*this, MakePlay(*this, oneShotClip, volume * volumeScale, true));
}

void AudioSource::Stop() {
    _playing = false;
    _oneShotEndSec = 0.0;
    AudioOutput::Current().Stopped(*this);
}

bool AudioSource::isPlaying() const {
    const double now = AudioOutput::Current().clockSec();
    const bool clipPlays = _playing && (loop || now < _clipEndSec);
    return clipPlays || now < _oneShotEndSec;
}

} // namespace engine
