#pragma once

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "services/sound.hpp"
#include "toolbox/singleton_component.hpp"
#include "toolbox/typed_vars.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AudioManagerSO;

// Plays every effect and music track of the game by name. Each record gets its own source at start-up;
// music fades out before another track starts and can chain a track's clips. `isAudio` (when set) switches
// all audio on and off; `isMusic` (when set) mutes the music alone.
class AudioSM : public SingletonComponent<AudioSM> {
public:
    engine::Ref<engine::AudioMixerGroup> musicMixerGroup;
    engine::Ref<engine::AudioMixerGroup> sfxMixerGroup;
    float soundVolume = 1.0f;
    std::vector<Sound> sounds;
    float musicVolume = 1.0f;
    std::vector<Sound> musics;
    bool musicAutoPlayStart = false;
    bool musicAutoPlayRandomClip = false;
    bool musicAutoPlayNext = false;
    float musicFadeOutDuration = 0.0f; // seconds
    engine::Ref<AudioManagerSO> audioManagerSO;
    engine::Ref<BoolVar> isAudio;
    engine::Ref<BoolVar> isMusic;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("musicMixerGroup", &AudioSM::musicMixerGroup),
        engine::Setting("sfxMixerGroup", &AudioSM::sfxMixerGroup),
        engine::Setting("soundVolume", &AudioSM::soundVolume), engine::Setting("sounds", &AudioSM::sounds),
        engine::Setting("musicVolume", &AudioSM::musicVolume), engine::Setting("musics", &AudioSM::musics),
        engine::Setting("musicAutoPlayStart", &AudioSM::musicAutoPlayStart),
        engine::Setting("musicAutoPlayRandomClip", &AudioSM::musicAutoPlayRandomClip),
        engine::Setting("musicAutoPlayNext", &AudioSM::musicAutoPlayNext),
        engine::Setting("musicFadeOutDuration", &AudioSM::musicFadeOutDuration),
        engine::Setting("audioManagerSO", &AudioSM::audioManagerSO),
        engine::Setting("isAudio", &AudioSM::isAudio), engine::Setting("isMusic", &AudioSM::isMusic));

    void Play(std::string_view sound);
    void Stop(std::string_view sound);
    // Starts track `music` at clip `clipId`; a track already playing fades out first, and the new one
    // then starts at its first clip.
    void PlayMusic(std::string_view music, int clipId);
    void AutoPlayMusic();
    // Follows `isAudio`: switching on plays "audio" and the auto-play music; output pauses while off.
    void SetAudio();
    // Follows `isMusic`: the music sources fall silent while it is off and keep their place.
    void SetMusic();
    void InitSoundArray(std::vector<Sound>& array, bool isMusic);

    // The source of the music playing, or nullptr.
    engine::AudioSource* currentMusic() const { return _currentMusic.get(); }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool AudioOff() const { return isAudio && !isAudio->v(); }
    bool MusicMuted() const { return isMusic && !isMusic->v(); }
    float MusicVolumeOf(const Sound& record) const {
        return MusicMuted() ? 0.0f : musicVolume * record.volume;
    }
    engine::Routine FadeOutThenPlay();
    engine::Routine PlayNextClipAfter(float lengthSec, std::size_t index, int clipId);

    engine::Ref<engine::AudioSource> _currentMusic;
    std::string _nextMusic;       // the track the running fade-out leads to
    engine::RoutineHandle _fade;  // at most one fade-out at a time
    engine::RoutineHandle _chain; // the chaining of the track playing
};

} // namespace bw
