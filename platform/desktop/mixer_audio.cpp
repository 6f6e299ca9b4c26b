/*
 * Maps the engine's audio sources onto a fixed set of mixer channels. Play loads the clip through
 * a cache, lets the mixer pick a channel and notes in the matching slot which source owns it. Stop
 * and PlayingChannels find a source's channels by searching those slots, and Update, run once per
 * frame, refreshes volumes and clears slots whose sound has ended or whose source is gone.
 */
#include "platform/desktop/mixer_audio.hpp"

#include "platform/engine/base/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// The mixer counts volume from 0 to 128, so 0.5 becomes 64; values outside 0 to 1 are clamped.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudio::MixerAudio(std::filesystem::path assetFolder) : _assetFolder(std::move(assetFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No audio: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(CHANNELS);
    // One slot per mixer channel, with the same index. When opening fails the list stays empty, so
    // the loops in Stop, Update and PlayingChannels do nothing and need no check of _ok.
    _channels.resize(CHANNELS);
    _ok = true;
}

MixerAudio::~MixerAudio() {
    if (!_ok) {
        return;
    }
    // Playback ends before the chunks it reads from are freed, and the chunks are freed before the
    // device closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& clip) {
    auto found = _chunks.find(clip);
    if (found != _chunks.end()) {
        return found->second;
    }
    const std::filesystem::path file = _assetFolder / "sounds" / (clip + ".wav");
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        engine::Log::Warning("Sound " + clip + " not played: " + Mix_GetError());
    }
    // A failed load is cached too, so a missing file is tried and logged once.
    _chunks.emplace(clip, chunk);
    return chunk;
}

void MixerAudio::Play(const engine::AudioSource& source, const engine::AudioPlay& play) {
    if (!_ok) {
        return;
    }
    if (!play.oneShot) {
        // Stop matches each channel of the source, so its one-shots are cut as well, and that
        // happens even if the new clip then fails to load.
        Stop(source);
    }
    Mix_Chunk* chunk = Chunk(play.clip);
    if (chunk == nullptr) {
        return;
    }
    // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        return; // every channel busy: the sound is dropped, as on a phone
    }
    // The floor avoids dividing by zero. A one-shot at 0.25 from a source at 0.5 stores the scale
    // 0.5, so when the source fades to 0.2, Update sets the channel to 0.1.
    const float sourceVolume = std::max(source.volume, 1e-6f);
    _channels[static_cast<std::size_t>(channel)] = {engine::Ref<const engine::AudioSource>(&source),
                                                    play.oneShot,
                                                    play.oneShot ? play.volume / sourceVolume : 1.0f};
    Mix_Volume(channel, MixerVolume(play.volume));
}

void MixerAudio::Stop(const engine::AudioSource& source) {
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].source.get() == &source) {
            Mix_HaltChannel(static_cast<int>(channel));
            _channels[channel] = {};
        }
    }
}

void MixerAudio::SetPaused(bool paused) {
    if (!_ok) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void MixerAudio::Update() {
    for (std::size_t index = 0; index < _channels.size(); ++index) {
        Channel& channel = _channels[index];
        const int number = static_cast<int>(index);
        // Tests the id rather than the pointer, because the pointer is also null for a destroyed
        // source, whose channel still has to be halted below.
        if (channel.source.id() == engine::ObjectId{}) {
            continue;
        }
        const engine::AudioSource* source = channel.source.get();
        // Mix_Playing also counts paused channels, so a held sound keeps its slot.
        if (source == nullptr || Mix_Playing(number) == 0) {
            Mix_HaltChannel(number);
            channel = {};
            continue;
        }
        Mix_Volume(number, MixerVolume(source->volume * channel.volumeScale));
    }
}

int MixerAudio::PlayingChannels(const engine::AudioSource& source) const {
    int count = 0;
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].source.get() == &source && Mix_Playing(static_cast<int>(channel)) != 0) {
            ++count;
        }
    }
    return count;
}

} // namespace desktop
