/*
 * Effects and music are kept as records, found by name, that play through one audio source apiece.
 * OnAwake creates the sources and may then start the first track; afterwards Play and Stop handle
 * effects, while music goes through PlayMusic. When a track is still playing, PlayMusic leaves the
 * new name in `_nextMusic` for the FadeOutThenPlay coroutine, which calls PlayMusic again once the
 * old track has stopped. PlayNextClipAfter also returns to PlayMusic, to move on to a track's next
 * clip. SetAudio and SetMusic are registered as change callbacks in OnEnable and removed in
 * OnDisable.
 */
#include "services/audio_sm.hpp"

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"
#include "services/audio_manager_so.hpp"

namespace bw {

namespace {

// With duplicate names the first record wins. The pointer leads into the vector, so it holds only
// until the vector is resized.
Sound* FindSound(std::vector<Sound>& records, std::string_view name) {
    for (Sound& record : records) {
        if (record.name == name) {
            return &record;
        }
    }
    return nullptr;
}

// A factor of 1 ± variance / 2, uniformly.
float Varied(float variance) {
    // A variance of 0.2 draws from -0.1 to 0.1, giving a factor between 0.9 and 1.1.
    return 1.0f + engine::Random::Range(-variance / 2.0f, variance / 2.0f);
}

} // namespace

void AudioSM::OnAwake() {
    if (audioManagerSO) {
        audioManagerSO->audioSingleton = engine::Ref<AudioSM>(this);
    }
    // The sources must exist before AutoPlayMusic runs, because PlayMusic gives up on a record
    // without one.
    InitSoundArray(sounds, false);
    InitSoundArray(musics, true);
    AutoPlayMusic();
}

void AudioSM::OnEnable() {
    if (isAudio) {
        isAudio->AddOnChange(Action::Bind<&AudioSM::SetAudio>(this));
    }
    if (isMusic) {
        isMusic->AddOnChange(Action::Bind<&AudioSM::SetMusic>(this));
    }
}

void AudioSM::OnDisable() {
    if (isAudio) {
        isAudio->RemoveOnChange(Action::Bind<&AudioSM::SetAudio>(this));
    }
    if (isMusic) {
        isMusic->RemoveOnChange(Action::Bind<&AudioSM::SetMusic>(this));
    }
}

void AudioSM::InitSoundArray(std::vector<Sound>& array, bool isMusic) {
    for (Sound& record : array) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.clip = engine::Ref<engine::AudioClip>(record.RandomClip());
        source.loop = record.loop;
        source.outputAudioMixerGroup = isMusic ? musicMixerGroup : sfxMixerGroup;
        record.source = engine::Ref<engine::AudioSource>(&source);
    }
}

void AudioSM::Play(std::string_view sound) {
    // Tested before the lookup, so an unknown name gives no warning while audio is off.
    if (AudioOff()) {
        return;
    }
    Sound* record = FindSound(sounds, sound);
    if (record == nullptr) {
        engine::Log::Warning("Play sound: " + std::string(sound) + " not found!", this);
        return;
    }
    engine::AudioSource* source = record->source.get();
    if (source == nullptr) {
        return;
    }
    source->clip = engine::Ref<engine::AudioClip>(record->RandomClip());
    // With volume 0.8, variance 0.5 and `soundVolume` 0.5, the result lies between 0.3 and 0.5.
    source->volume = record->volume * Varied(record->volumeVariance) * soundVolume;
    source->pitch = record->pitch * Varied(record->pitchVariance);
    if (record->loop) {
        source->Play();
    } else if (source->clip) {
        source->PlayOneShot(*source->clip);
    }
}

void AudioSM::Stop(std::string_view sound) {
    Sound* record = FindSound(sounds, sound);
    if (record == nullptr) {
        engine::Log::Warning("Stop sound: " + std::string(sound) + " not found!", this);
        return;
    }
    if (record->source) {
        record->source->Stop();
    }
}

void AudioSM::AutoPlayMusic() {
    if (!musicAutoPlayStart || musics.empty()) {
        return;
    }
    // A track without clips passes clip 0 or a drawn number on to PlayMusic, whose range check
    // decides.
    const int clipCount = static_cast<int>(musics.front().clips.size());
    PlayMusic(musics.front().name, musicAutoPlayRandomClip ? engine::Random::Range(0, clipCount) : 0);
}

void AudioSM::PlayMusic(std::string_view music, int clipId) {
    if (AudioOff()) {
        return;
    }
    if (_currentMusic && _currentMusic->isPlaying()) {
        // The clip number is dropped here. A further request during the fade replaces the name, so
        // the last one asked for is played.
        _nextMusic = std::string(music);
        if (!_fade.IsRunning()) {
            _fade = StartCoroutine(FadeOutThenPlay());
        }
        return;
    }
    Sound* record = FindSound(musics, music);
    if (record == nullptr) {
        engine::Log::Warning("Play music: " + std::string(music) + " not found!", this);
        return;
    }
    engine::AudioSource* source = record->source.get();
    // Checked before any state changes, so a rejected request leaves the current track and its
    // chaining as they were.
    if (source == nullptr || clipId < 0 || clipId >= static_cast<int>(record->clips.size())) {
        return;
    }
    _currentMusic = record->source;
    source->clip = record->clips[static_cast<std::size_t>(clipId)];
    source->volume = MusicVolumeOf(*record);
    source->pitch = 1.0f;
    source->Play();
    StopCoroutine(_chain); // the previous track's chaining would switch back to it
    if (musicAutoPlayNext && source->clip) {
        // The record's distance from the start of the vector is its index, which the coroutine
        // uses to find the track again later.
        const auto index = static_cast<std::size_t>(record - musics.data());
        _chain = StartCoroutine(PlayNextClipAfter(source->clip->lengthSec, index, clipId));
    }
}

engine::Routine AudioSM::FadeOutThenPlay() {
    float elapsed = 0.0f;
    while (true) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::deltaTime();
        if (elapsed > musicFadeOutDuration) {
            break;
        }
        if (_currentMusic) {
            // With a duration of 2, 0.5 seconds elapsed and `musicVolume` 0.8, the volume is 1.5 /
            // 2 * 0.8 = 0.6.
            _currentMusic->volume =
                MusicMuted() ? 0.0f : (musicFadeOutDuration - elapsed) / musicFadeOutDuration * musicVolume;
        }
    }
    // The old track has to stop first, or PlayMusic could see it playing and ask for another fade.
    if (_currentMusic) {
        _currentMusic->Stop();
    }
    _fade = {};
    PlayMusic(_nextMusic, 0);
}

engine::Routine AudioSM::PlayNextClipAfter(float lengthSec, std::size_t index, int clipId) {
    co_await engine::WaitForSeconds{lengthSec};
    // Cleared first because PlayMusic stops the coroutine held in `_chain`, which would be this
    // one.
    _chain = {};
    const Sound& track = musics[index];
    // Wraps round: after clip 2 of three comes (2 + 1) % 3 = 0.
    PlayMusic(track.name, (clipId + 1) % static_cast<int>(track.clips.size()));
}

void AudioSM::SetAudio() {
    const bool on = isAudio && isAudio->v();
    if (on) {
        Play("audio");
        AutoPlayMusic();
    }
    engine::AudioListener::SetPause(!on);
}

void AudioSM::SetMusic() {
    for (const Sound& record : musics) {
        if (record.source) {
            record.source->volume = MusicVolumeOf(record);
        }
    }
}

} // namespace bw
