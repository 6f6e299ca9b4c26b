/*
 * Plays a clip from the project's assets through `engine::AudioSource` and checks which SDL_mixer
 * channels `MixerAudio` keeps busy for it. The fixture installs the mixer as the engine's audio
 * backend, so the tests drive the source and then ask the mixer how many channels that source
 * holds.
 */
#include "platform/desktop/mixer_audio.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

using desktop::MixerAudio;

// The project's own sounds through SDL's silent audio driver: channels really play, nothing is heard.
class MixerAudioTest : public testing::Test {
protected:
    MixerAudioTest() {
        // Has to come before the mixer is built, since SDL reads the variable when audio starts.
        // The 1 overwrites a value already set.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<MixerAudio>(std::filesystem::path(BW_SOURCE_DIR) / "assets");
        engine::AudioOutput::SetBackend(audio.get());
        music.name = "music_loop";
        music.lengthSec = 16.0f;
        source = &world.Add<engine::AudioSource>("Speaker");
        source->clip = &music;
        // A looped play cannot run out before its channel is counted.
        source->loop = true;
    }
    // This body runs before the members are destroyed, so the engine drops its pointer while the
    // mixer still exists. The world, declared first, goes last, after the mixer.
    ~MixerAudioTest() override { engine::AudioOutput::SetBackend(nullptr); }

    engine::TestWorld world;
    std::unique_ptr<MixerAudio> audio;
    engine::AudioClip music;
    engine::AudioSource* source = nullptr;
};

TEST_F(MixerAudioTest, PlayCutsWhatTheSourcePlayedWhileOneShotsOverlap) {
    ASSERT_TRUE(audio->ok());
    source->Play();
    EXPECT_EQ(audio->PlayingChannels(*source), 1);
    source->PlayOneShot(music);
    source->PlayOneShot(music);
    // The looped play and two one-shots: 1 + 2 = 3, as a one-shot takes a channel of its own.
    EXPECT_EQ(audio->PlayingChannels(*source), 3);
    source->Play();
    EXPECT_EQ(audio->PlayingChannels(*source), 1) << "a plain play cuts the one-shots too";
    source->Stop();
    EXPECT_EQ(audio->PlayingChannels(*source), 0);
}

TEST_F(MixerAudioTest, ASourceDestroyedWhilePlayingFallsSilent) {
    ASSERT_TRUE(audio->ok());
    source->Play();
    auto& other = world.Add<engine::AudioSource>("Other");
    other.clip = &music;
    other.Play();
    engine::Destroy(source->gameObject());
    world.Step();
    audio->Update();
    EXPECT_EQ(audio->PlayingChannels(other), 1) << "only the destroyed source's channel stops";
    // The destroyed source can no longer be asked about, so every mixer channel is counted
    // directly. A total of 1 is the other source's, which leaves none for the destroyed one.
    int playing = 0;
    for (int channel = 0; channel < MixerAudio::CHANNELS; ++channel) {
        playing += Mix_Playing(channel);
    }
    EXPECT_EQ(playing, 1);
}

TEST_F(MixerAudioTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    ASSERT_TRUE(audio->ok());
    // Listens from before the first play, so both attempts fall under the count of one warning.
    engine::LogCapture log;
    engine::AudioClip missing;
    missing.name = "no_such_sound";
    source->clip = &missing;
    source->Play();
    source->Play();
    EXPECT_EQ(audio->PlayingChannels(*source), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound no_such_sound not played"), 1);
}

} // namespace
