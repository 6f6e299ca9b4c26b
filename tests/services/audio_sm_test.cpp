/*
 * Drives an audio manager in a headless world and judges it mainly by what reached the audio
 * output: which clips were played, in what order and how loud. The fixture builds clips and sound
 * records, then wakes a manager with the test's settings already in place. Tests call the manager,
 * flip its switch variables or step the world's clock, and compare the list of plays. Fades and
 * chained tracks need the clock to move, while plain plays show up at once.
 */
#include "platform/engine/audio/audio_output.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "services/audio_manager_so.hpp"
#include "services/audio_sm.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioPlay;

class AudioSMTest : public ::testing::Test {
protected:
    // Each clip sits behind its own unique_ptr, so the returned reference stays valid when a later
    // call makes the vector grow. Records are built from raw pointers to these clips; ownership
    // stays with the fixture.
    engine::AudioClip& Clip(const std::string& name, float lengthSec) {
        clips.push_back(std::make_unique<engine::AudioClip>());
        clips.back()->name = name;
        clips.back()->lengthSec = lengthSec;
        return *clips.back();
    }
    static bw::Sound Record(std::string name, std::vector<engine::AudioClip*> of, bool loop = false) {
        bw::Sound sound;
        sound.name = std::move(name);
        for (engine::AudioClip* clip : of) {
            sound.clips.emplace_back(clip);
        }
        sound.loop = loop;
        return sound;
    }
    // A manager whose settings are in place when it wakes.
    bw::AudioSM& Manager(const std::function<void(bw::AudioSM&)>& configure) {
        engine::GameObject& object = world.Create("Audio");
        // Switched off before the component is added, so that waking waits for SetActive(true)
        // below. Auto-play music starts at that moment, and sounds or switches configured any
        // later would miss it.
        object.SetActive(false);
        auto& manager = object.AddComponent<bw::AudioSM>();
        manager.sfxMixerGroup = engine::Ref<engine::AudioMixerGroup>(&sfx);
        manager.musicMixerGroup = engine::Ref<engine::AudioMixerGroup>(&music);
        configure(manager);
        object.SetActive(true);
        return manager;
    }
    const std::vector<AudioPlay>& played() { return engine::AudioOutput::Current().played(); }
    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> names;
        for (const AudioPlay& play : played()) {
            names.push_back(play.clip);
        }
        return names;
    }

    engine::TestWorld world;
    engine::AudioMixerGroup sfx;
    engine::AudioMixerGroup music;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;

    void SetUp() override {
        sfx.name = "SFX";
        music.name = "Music";
    }
};

TEST_F(AudioSMTest, EffectVolumeVariesAroundItsBaseWithinTheMasterFactor) {
    engine::AudioClip& click = Clip("click", 0.1f);
    auto& manager = Manager([&](bw::AudioSM& m) {
        m.soundVolume = 0.5f;
        bw::Sound sound = Record("click", {&click});
        sound.volumeVariance = 0.2f;
        sound.pitchVariance = 0.1f;
        m.sounds.push_back(sound);
    });
    // Each variance is a full width around its base, half to either side: volume 0.5 * (1 - 0.1)
    // to 0.5 * (1 + 0.1) is 0.45 to 0.55, and pitch is 0.95 to 1.05. Fifty plays make it
    // practically certain that two volumes differ.
    for (int i = 0; i < 50; ++i) {
        manager.Play("click");
    }
    ASSERT_EQ(played().size(), 50u);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const AudioPlay& play : played()) {
        EXPECT_EQ(play.mixerGroup, "SFX");
        EXPECT_TRUE(play.oneShot);
        EXPECT_GE(play.pitch, 0.95f);
        EXPECT_LE(play.pitch, 1.05f);
        lowest = std::min(lowest, play.volume);
        highest = std::max(highest, play.volume);
    }
    EXPECT_GE(lowest, 0.45f);
    EXPECT_LE(highest, 0.55f);
    EXPECT_LT(lowest, highest) << "the volume varies";
}

TEST_F(AudioSMTest, QuickRepeatsOverlapUnlessTheSoundLoops) {
    engine::AudioClip& hit = Clip("hit", 1.0f);
    engine::AudioClip& engineHum = Clip("hum", 1.0f);
    auto& manager = Manager([&](bw::AudioSM& m) {
        m.sounds.push_back(Record("hit", {&hit}));
        m.sounds.push_back(Record("hum", {&engineHum}, true));
    });
    manager.Play("hit");
    manager.Play("hit");
    manager.Play("hum");
    manager.Play("hum");
    // Four calls give four plays: the second hum is recorded although its source is already
    // running.
    ASSERT_EQ(played().size(), 4u);
    EXPECT_TRUE(played()[0].oneShot && played()[1].oneShot) << "one-shots overlap on their source";
    EXPECT_TRUE(!played()[2].oneShot && played()[2].loop) << "a looping sound starts its source";
    EXPECT_TRUE(manager.sounds[1].source->isPlaying());

    manager.Stop("hum");
    EXPECT_FALSE(manager.sounds[1].source->isPlaying());
}

TEST_F(AudioSMTest, UnknownNamesWarnAndPlayNothing) {
    auto& manager = Manager([](bw::AudioSM&) {});
    engine::LogCapture log;
    manager.Play("boom");
    manager.Stop("boom");
    manager.PlayMusic("theme", 0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Play sound: boom not found!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Stop sound: boom not found!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Play music: theme not found!"), 1);
}

TEST_F(AudioSMTest, AnotherTrackFadesTheCurrentOneAndStartsAtItsFirstClip) {
    engine::AudioClip& menu = Clip("menu", 60.0f);
    engine::AudioClip& run0 = Clip("run0", 60.0f);
    engine::AudioClip& run1 = Clip("run1", 60.0f);
    auto& manager = Manager([&](bw::AudioSM& m) {
        m.musicVolume = 0.8f;
        m.musicFadeOutDuration = 0.5f;
        m.musics.push_back(Record("menu", {&menu}));
        m.musics.push_back(Record("run", {&run0, &run1}));
    });
    manager.PlayMusic("menu", 0);
    engine::AudioSource* menuSource = manager.currentMusic();
    ASSERT_NE(menuSource, nullptr);
    EXPECT_FLOAT_EQ(menuSource->volume, 0.8f);

    manager.PlayMusic("run", 1);
    // Half of the 0.5 s fade has passed, so an even fall from 0.8 would stand near 0.4; the limits
    // leave room for frame steps. The run track is not in the list yet because it waits for the
    // fade to end.
    world.StepSeconds(0.25);
    EXPECT_GT(menuSource->volume, 0.2f);
    EXPECT_LT(menuSource->volume, 0.6f) << "about half way down";
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"menu"}));

    // 0.25 + 0.3 = 0.55 s, just past the fade, so the old source has stopped and the new track has
    // begun.
    world.StepSeconds(0.3);
    EXPECT_FALSE(menuSource->isPlaying());
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"menu", "run0"})) << "clip 0, whatever was asked";
    EXPECT_EQ(played().back().mixerGroup, "Music");
}

TEST_F(AudioSMTest, ChainedTrackWrapsToItsFirstClip) {
    engine::AudioClip& a = Clip("a", 0.5f);
    engine::AudioClip& b = Clip("b", 0.5f);
    engine::AudioClip& c = Clip("c", 0.5f);
    auto& manager = Manager([&](bw::AudioSM& m) {
        m.musicAutoPlayNext = true;
        m.musics.push_back(Record("theme", {&a, &b, &c}));
    });
    // With no track to fade out, the requested index counts and c plays first. It ends at 0.5 s,
    // so by 0.6 s the index has wrapped from 2 to 0 and a is playing; by 1.1 s a has ended as well
    // and b has started.
    manager.PlayMusic("theme", 2);
    world.StepSeconds(0.6);
    world.StepSeconds(0.5);
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(AudioSMTest, AudioSwitchPausesAtOnceAndRestartsTheAutoPlayMusic) {
    engine::AudioClip& click = Clip("click", 0.1f);
    engine::AudioClip& theme = Clip("theme", 60.0f);
    bw::BoolVar isAudio;
    isAudio.v(true);
    auto& manager = Manager([&](bw::AudioSM& m) {
        m.isAudio = engine::Ref<bw::BoolVar>(&isAudio);
        m.musicAutoPlayStart = true;
        m.sounds.push_back(Record("audio", {&click}));
        m.musics.push_back(Record("theme", {&theme}));
    });
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"theme"})) << "auto-play at start-up";

    isAudio.v(false);
    EXPECT_TRUE(engine::AudioListener::pause());
    manager.Play("audio");
    manager.PlayMusic("theme", 0);
    EXPECT_EQ(played().size(), 1u) << "nothing plays while audio is off";

    // The theme is stopped by hand so that a second entry for it means a fresh start. No play call
    // follows the switch, so click, the clip of the record named audio, and theme are both the
    // manager's own reaction to it.
    manager.currentMusic()->Stop();
    isAudio.v(true);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"theme", "click", "theme"}));
}

TEST_F(AudioSMTest, MusicSwitchSilencesTheMusicAloneAndKeepsItsPlace) {
    engine::AudioClip& click = Clip("click", 0.1f);
    engine::AudioClip& theme = Clip("theme", 60.0f);
    engine::AudioClip& boss = Clip("boss", 60.0f);
    bw::BoolVar isMusic;
    isMusic.v(true);
    auto& manager = Manager([&](bw::AudioSM& m) {
        m.isMusic = engine::Ref<bw::BoolVar>(&isMusic);
        m.musicVolume = 0.5f;
        m.musicAutoPlayStart = true;
        m.sounds.push_back(Record("click", {&click}));
        m.musics.push_back(Record("theme", {&theme}));
        m.musics.push_back(Record("boss", {&boss}));
    });
    // Hides the fixture's mixer group of the same name. It stays bound to this source, so the
    // checks after boss starts ask currentMusic() again.
    engine::AudioSource& music = *manager.currentMusic();
    EXPECT_FLOAT_EQ(music.volume, 0.5f);

    isMusic.v(false);
    EXPECT_EQ(music.volume, 0.0f);
    EXPECT_TRUE(music.isPlaying()) << "muted, not stopped";
    EXPECT_FALSE(engine::AudioListener::pause()) << "effects still play";
    manager.Play("click");
    // The clock is not stepped in this test, so a fade could not finish. Stopping the theme first
    // lets boss start inside the PlayMusic call.
    manager.currentMusic()->Stop();
    manager.PlayMusic("boss", 0);
    EXPECT_EQ(manager.currentMusic()->volume, 0.0f) << "a track started while off starts silent";

    // The volume returns on whichever track is current: boss began at 0 and now gets musicVolume,
    // 0.5. Unlike the audio switch, this one adds no new play to the list.
    isMusic.v(true);
    EXPECT_FLOAT_EQ(manager.currentMusic()->volume, 0.5f);
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"theme", "click", "boss"}));
}

TEST_F(AudioSMTest, DataAssetForwardsToTheManagerThatConnectedIt) {
    engine::AudioClip& click = Clip("click", 0.1f);
    bw::AudioManagerSO asset;
    // The returned manager is not needed: waking it connects the asset, and the call below reaches
    // it through that link.
    Manager([&](bw::AudioSM& m) {
        m.audioManagerSO = engine::Ref<bw::AudioManagerSO>(&asset);
        m.sounds.push_back(Record("click", {&click}));
    });
    asset.Play("click");
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"click"}));
}

} // namespace
