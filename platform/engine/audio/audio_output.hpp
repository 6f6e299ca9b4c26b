#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioSource;

// One start of a clip, as the output heard it.
struct AudioPlay {
    std::string sourceObject;
    std::string clip;
    std::string mixerGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

// Where sounds are really heard (the desktop mixer). Headless runs have none and keep only the record.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioSource& source, const AudioPlay& play) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetPaused(bool paused) = 0;
};

// The world's audio output: its clock (real time that stands still while output is paused), the global
// pause, and (headless) the record of what played. Reach it through AudioOutput::Current().
class AudioOutput {
public:
    static AudioOutput& Current();

    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    double clockSec() const;

    // Keeps the play and hands it to the backend, if one is set.
    void Record(const AudioSource& source, AudioPlay play);
    void Stopped(const AudioSource& source);
    const std::vector<AudioPlay>& played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

    // Process-wide; nullptr (the default) plays nothing aloud.
    static void SetBackend(AudioBackend* backend) { s_backend = backend; }
    static AudioBackend* backend() { return s_backend; }

private:
    double _pausedTotalSec = 0.0;
    double _pausedSinceSec = 0.0;
    bool _paused = false;
    std::vector<AudioPlay> _played;
    static inline AudioBackend* s_backend = nullptr;
};

// The engine-wide pause switch of audio output, as game code calls it.
class AudioListener {
public:
    static void SetPause(bool paused) { AudioOutput::Current().SetPaused(paused); }
    static bool pause() { return AudioOutput::Current().paused(); }
};

} // namespace engine
