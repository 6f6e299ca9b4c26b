#pragma once

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/base/ref.hpp"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace desktop {

// Plays the engine's sounds through SDL2_mixer: clip "X" is the file "sounds/X.wav" of the asset
// folder, loaded on its first play. A source's plain play cuts what it played before; its one-shots
// overlap. Playing sources follow their source's volume (music fades) and stop when it is destroyed.
// The mixer has no pitch control, so clips play at their own pitch.
class MixerAudio : public engine::AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Opens the audio device; without one (or with SDL_AUDIODRIVER=dummy) it still runs, silently.
    explicit MixerAudio(std::filesystem::path assetFolder);
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    bool ok() const { return _ok; }
    void Play(const engine::AudioSource& source, const engine::AudioPlay& play) override;
    void Stop(const engine::AudioSource& source) override;
    void SetPaused(bool paused) override;
    // Once per frame: volumes follow their sources; channels of destroyed sources stop.
    void Update();
    // Channels sounding now from `source` (tests and tools).
    int PlayingChannels(const engine::AudioSource& source) const;

private:
    struct Channel {
        engine::Ref<const engine::AudioSource> source;
        bool oneShot = false;
        float volumeScale = 1.0f; // of a one-shot, against its source's volume
    };

    Mix_Chunk* Chunk(const std::string& clip);

    std::filesystem::path _assetFolder;
    std::unordered_map<std::string, Mix_Chunk*> _chunks; // nullptr where the file is missing
    std::vector<Channel> _channels;
    bool _ok = false;
};

} // namespace desktop
