/*
 * Starts the shipped game scene, or plays runs in it, and checks what a player would hear, feel
 * and see: sounds, haptics, quality level and the flight of zip icons. The start tests build a
 * GameApp and step its world by hand, while the pickup and sound tests drive a HeadlessRun.
 * Haptics, quality level, preferences and played clips are reached through static calls, so the
 * fixtures set or clear those that their tests depend on.
 */
#include "app/breezeway/game_app.hpp"
#include "app/breezeway/headless_run.hpp"
#include "game/in_game_zip_attractor.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/score_controller.hpp"
#include "game/ui_coin_spawner.hpp"
#include "game/ui_currency.hpp"
#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/audio/haptics.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/quality_settings.hpp"
#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/log_capture.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "ui/account/avatar_skin_manager.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::HapticTypes;

const std::string ASSETS = std::string(BW_SOURCE_DIR) + "/assets";

// Both must match in the same play: the clip on another mixer group does not count.
bool Played(const std::string& clip, const std::string& mixerGroup) {
    const std::vector<engine::AudioPlay>& played = engine::AudioOutput::Current().played();
    return std::ranges::any_of(played, [&](const engine::AudioPlay& play) {
        return play.clip == clip && play.mixerGroup == mixerGroup;
    });
}

// The shipped game scene in a world of its own, on a fresh in-memory store holding `stored` booleans.
class GameSceneStartTest : public testing::Test {
protected:
    GameSceneStartTest() {
        engine::PlayerPrefs::SetStore(&_store);
        engine::Haptics::Reset();
        engine::QualitySettings::SetQualityLevel(3);
    }
    // This body runs before `_store` is destroyed, so PlayerPrefs lets go of the store while it
    // still exists.
    ~GameSceneStartTest() override {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Haptics::Reset();
        engine::QualitySettings::SetQualityLevel(3);
    }

    engine::KeyValueStore _store; // in memory
};

TEST_F(GameSceneStartTest, LaunchPulseAndLineComeBeforeTheStoredHapticsChoiceApplies) {
    // Stored before the app is made, so that the scene finds the choice when it starts. Haptics
    // are nevertheless on during Start(), which is why the log says True and one Success pulse is
    // felt.
    bw::EncryptedPrefs::SetBool("IsHaptic", false);
    engine::LogCapture log;
    bw::GameApp app(1, ASSETS);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(log.Count(engine::LogLevel::Message, "Setting haptics to True"), 1);
    EXPECT_EQ(engine::Haptics::felt(), std::vector<HapticTypes>{HapticTypes::Success});

    app.world().Step(); // the setter's first frame applies the stored choice
    // Played after haptics went off: the list below still holds the launch pulse alone.
    engine::Haptics::PlayPreset(HapticTypes::LightImpact);
    EXPECT_FALSE(engine::Haptics::hapticsActive());
    EXPECT_EQ(engine::Haptics::felt(), std::vector<HapticTypes>{HapticTypes::Success});
}

TEST_F(GameSceneStartTest, QualityLevelAndFrameRateAreSetAtTheEndOfTheFirstFrame) {
    struct Case {
        bool forcedLow;
        int level;
        int targetFps;
    };
    for (const Case c : {Case{false, 3, 60}, Case{true, 0, 30}}) {
        SCOPED_TRACE(c.forcedLow ? "forced low" : "device level");
        // The level is kept outside the app, so each case puts it back to 3 before its own start.
        engine::QualitySettings::SetQualityLevel(3);
        bw::EncryptedPrefs::SetBool("IsForcedLowQuality", c.forcedLow);
        bw::GameApp app(1, ASSETS);
        ASSERT_TRUE(app.Start());
        // Checked before the first step, where even the forced low case still has 60; the step
        // then brings it to 30 and level 0.
        EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 60) << "the initial target, when created";
        app.world().Step();
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(engine::QualitySettings::targetFrameRate(), c.targetFps);
    }
}

TEST_F(GameSceneStartTest, MusicStartsOnTheMusicGroup) {
    bw::GameApp app(1, ASSETS);
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(Played("music_loop", "Music"));
}

TEST_F(GameSceneStartTest, TheAvatarSkinsDressTheRidersLimitedAndEpicBodies) {
    bw::GameApp app(1, ASSETS);
    ASSERT_TRUE(app.Start());
    const auto* skins = engine::FindObjectOfType<bw::AvatarSkinManager>();
    ASSERT_NE(skins, nullptr);
    ASSERT_TRUE(skins->limitedMaterial && skins->epicMaterial);
    EXPECT_EQ(skins->limitedMaterial->name, "Rider Limited Body");
    EXPECT_EQ(skins->epicMaterial->name, "Rider Epic Body");
}

TEST_F(GameSceneStartTest, ACurrencyShowerFliesItsIconsIntoTheZipCounter) {
    bw::GameApp app(1, ASSETS);
    ASSERT_TRUE(app.Start());
    app.world().Step();
    const std::vector<bw::UICurrency*> showers = engine::FindObjectsOfType<bw::UICurrency>();
    ASSERT_EQ(showers.size(), 1u);
    bw::UICurrency& shower = *showers.front();
    engine::Transform& overlay = shower.transform();
    const auto* attractor = overlay.gameObject().GetComponent<bw::InGameZipAttractor>();
    ASSERT_NE(attractor, nullptr);
    ASSERT_TRUE(attractor->to);
    EXPECT_EQ(attractor->to->gameObject().name, "Zip Icon");
    // A copy of the counter's position, against which the landed icons are measured later.
    const engine::Vector3 target = attractor->to->position();

    shower.Spawn();
    app.world().StepRealSeconds(0.3);
    ASSERT_GE(overlay.childCount(), 1) << "the attractor shows the first icon rising";
    // Every icon is raised by 0.2 + 9 x 0.05 s and flies for 1 s.
    app.world().StepRealSeconds(1.4);
    // This is 0.3 + 1.4 = 1.7 s after the spawn. The last icon rises by 0.65 s and lands by 1.65
    // s, and landed icons remain as inactive children, so the count is still complete.
    ASSERT_EQ(overlay.childCount(), static_cast<int>(shower.currencyToSpawn));
    for (engine::Transform* icon : overlay.children()) {
        EXPECT_FALSE(icon->gameObject().activeSelf());
        EXPECT_LT((icon->position() - target).magnitude(), 1e-3f);
    }
    // Brings the time to 3.8 s, past the 1.65 + 2 = 3.65 s at which the last icon goes.
    app.world().StepRealSeconds(2.1);
    EXPECT_EQ(overlay.childCount(), 0) << "destroyed 2 s after arriving";
}

// A run of the first solo level, stepped up to its first zip pickup.
class ZipPickupTest : public testing::Test {
protected:
    void SetUp() override {
        bw::HeadlessRunSettings settings;
        settings.assetFolder = ASSETS;
        _run = std::make_unique<bw::HeadlessRun>(settings);
        ASSERT_TRUE(_run->Begin());
        // Sounds of the start are forgotten here, so what the tests find was played during the
        // steps up to the pickup.
        engine::AudioOutput::Current().ClearPlayed();
        // Ends at the first step that leaves a score, so each test begins in the frame of the
        // pickup. The assertion keeps a run that ends without a zip from looping forever.
        while (bw::ScoreController::Score == 0) {
            ASSERT_TRUE(_run->Step()) << "the run ended before its first zip";
        }
    }

    // Counts the active children of the overlay. Icons waiting in the pool are inactive, and "Mid
    // Point" is a child that is no icon.
    static std::vector<engine::GameObject*> FlyingIcons() {
        std::vector<engine::GameObject*> flying;
        const engine::GameObject* overlay = engine::GameObject::Find("Coin Fly-In");
        if (overlay == nullptr) {
            return flying;
        }
        for (engine::Transform* child : overlay->transform().children()) {
            if (child->gameObject().activeSelf() && child->gameObject().name != "Mid Point") {
                flying.push_back(&child->gameObject());
            }
        }
        return flying;
    }
    // A missing label gives a text that equals no number, so a comparison fails with a readable
    // message instead of reading a null pointer.
    static std::string ZipCount() {
        const engine::GameObject* label = engine::GameObject::Find("Zip Count");
        const engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "no zip count";
    }

    // A remainder of a frame is stepped as a whole frame. A failed assertion returns from this
    // function alone, and the calling test goes on.
    void StepSeconds(double seconds) {
        for (double at = 0.0; at < seconds; at += engine::TestWorld::DEFAULT_FRAME_SEC) {
            ASSERT_TRUE(_run->Step());
        }
    }

    std::unique_ptr<bw::HeadlessRun> _run;
};

TEST_F(ZipPickupTest, AnIconFliesIntoTheCounterWhoseCountRises) {
    const int collected = bw::ScoreController::Score;
    EXPECT_EQ(ZipCount(), std::to_string(collected));
    const std::vector<engine::GameObject*> flying = FlyingIcons();
    // Holds because SetUp stopped at the pickup: no icon has landed yet, so the icons in flight
    // match the score.
    ASSERT_EQ(static_cast<int>(flying.size()), collected)
        << "one icon per zip, from the icons placed in the scene";
    const engine::Ref<engine::GameObject> icon(*flying.front());
    ASSERT_NE(engine::GameObject::Find("Zip Icon"), nullptr);
    engine::Transform& target = engine::GameObject::Find("Zip Icon")->transform();
    const float startDistance = (icon->transform().position() - target.position()).magnitude();

    // Stops 0.1 s before the flight ends, when the icon is still active and has less than a fifth
    // of its way left.
    StepSeconds(bw::UICoinSpawner::MOVE_TIME - 0.1);
    ASSERT_TRUE(icon->activeSelf());
    EXPECT_LT((icon->transform().position() - target.position()).magnitude(), startDistance * 0.2f)
        << "near the counter at the end of its flight";
    // Now 0.05 s past the end of the flight: late enough for the icon to have landed, early enough
    // to catch the pulse.
    StepSeconds(0.15);
    EXPECT_FALSE(icon->activeSelf()) << "back in the pool";
    EXPECT_GT(target.localScale().x, 1.0f) << "the counter's icon pulses as it lands";
    // At least, not exactly: the run goes on during the flight and may collect further zips.
    EXPECT_GE(std::stoi(ZipCount()), collected);
}

TEST_F(ZipPickupTest, ACollectedZipStopsBeingDrawnAfterItsAnimation) {
    std::vector<engine::Ref<engine::GameObject>> collected;
    for (bw::InGameZipController* zip : engine::FindObjectsOfType<bw::InGameZipController>()) {
        if (zip->IsCollected()) {
            collected.emplace_back(zip->gameObject());
        }
    }
    ASSERT_FALSE(collected.empty());
    // A Ref turns false when its object is destroyed, which the end of this test checks; a plain
    // pointer would be left dangling.
    const engine::Ref<engine::GameObject> zip = collected.front();
    EXPECT_TRUE(zip->GetComponent<engine::MeshRenderer>()->isActiveAndEnabled())
        << "its animation plays first";

    // After 0.3 s the zip is hidden and shrunk to nothing but still exists; the full delay stepped
    // below then takes it past its destruction.
    StepSeconds(0.3);
    ASSERT_TRUE(zip) << "destroyed only after 2 s";
    EXPECT_FALSE(zip->GetComponent<engine::MeshRenderer>()->isActiveAndEnabled());
    EXPECT_EQ(zip->transform().localScale(), engine::Vector3::zero());
    StepSeconds(bw::InGameZipController::DESTROY_DELAY_SEC);
    EXPECT_FALSE(zip);
}

TEST_F(ZipPickupTest, ThePickupSoundPlaysThroughTheAudioManager) {
    // Needs no step of its own, since SetUp has already played up to the pickup.
    EXPECT_TRUE(Played("zip", "SFX"));
}

TEST(GameSoundsTest, TheRunsSoundsPlayOnTheEffectsGroupAndItsEndSaysHowItEnded) {
    struct Case {
        int level;
        const char* bot;
        bw::EndReason end;
        const char* endSound;
        const char* otherEndSound;
    };
    // One run for each way to end: the greedy bot finishes level 0, and the straight bot dies on
    // level 20.
    for (const Case c : {Case{0, "greedy", bw::EndReason::Finish, "finish", "fail"},
                         Case{20, "straight", bw::EndReason::Death, "fail", "finish"}}) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " " + c.bot);
        bw::HeadlessRunSettings settings;
        settings.level = c.level;
        settings.bot = c.bot;
        settings.assetFolder = ASSETS;
        bw::HeadlessRun run(settings);
        const std::optional<bw::RunResult> result = run.Play();
        ASSERT_TRUE(result.has_value());
        // The end sounds below depend on the end reason, so a run that ended otherwise stops the
        // test here.
        ASSERT_EQ(result->endReason, c.end);
        EXPECT_TRUE(Played("cube_pickup", "SFX"));
        EXPECT_TRUE(Played("cube_lost", "SFX"));
        EXPECT_TRUE(Played("zip", "SFX"));
        EXPECT_TRUE(Played(c.endSound, "SFX"));
        // Catches a run that plays both end sounds, which the check before it would let through.
        EXPECT_FALSE(Played(c.otherEndSound, "SFX"));
    }
}

} // namespace
