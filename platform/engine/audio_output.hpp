#pragma once

#include <string>
#include <vector>

namespace engine {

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

// The world's audio output: its clock (real time that stands still while output is paused), the global
// pause, and (headless) the record of what played. Reach it through AudioOutput::Current().
class AudioOutput {
public:
    static AudioOutput& Current();

    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    double clockSec() const;

    void Record(AudioPlay play) { _played.push_back(std::move(play)); }
    const std::vector<AudioPlay>& played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    double _pausedTotalSec = 0.0;
    double _pausedSinceSec = 0.0;
    bool _paused = false;
    std::vector<AudioPlay> _played;
};

// The engine-wide pause switch of audio output, as game code calls it.
class AudioListener {
public:
    static void SetPause(bool paused) { AudioOutput::Current().SetPaused(paused); }
    static bool pause() { return AudioOutput::Current().paused(); }
};

} // namespace engine
