/*
 * Loads a scene file into a headless world and checks two results of its wiring: a click played
 * through the audio manager asset reaches the audio output with its mixer group and volume, and
 * the frame-rate text shows the simulated rate.
 */
#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"
#include "services/audio_manager_so.hpp"
#include "services/register_service_types.hpp"
#include "toolbox/register_toolbox_types.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ServiceSceneTest, SceneFileWiresAudioQualityAndFrameRateDisplay) {
    engine::TestWorld world;
    // All three registrations come before LoadInto, so that the types are known by the time the
    // scene is read.
    engine::RegisterEngineTypes();
    bw::RegisterToolboxTypes();
    bw::RegisterServiceTypes();
    engine::Scenes().SetAssetFolder(std::string(BW_TEST_DATA_DIR) + "/data");
    ASSERT_TRUE(engine::Scenes().LoadInto(world.world().activeScene(), "scenes/services.json"))
        << (engine::Scenes().problems().empty() ? "" : engine::Scenes().problems().front());

    auto* audio = world.world().FindAsset<bw::AudioManagerSO>("AudioManager");
    ASSERT_NE(audio, nullptr);
    audio->Play("click");
    const auto& played = engine::AudioOutput::Current().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_EQ(played[0].mixerGroup, "SFX");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);

    // 1/32 is a power of two and exact in a float, so the expected 32 is not blurred by rounding
    // in the frame time.
    world.frameDeltaSec = 1.0f / 32;
    world.Step(12);
    EXPECT_EQ(engine::GameObject::Find("FPS")->GetComponent<engine::Text>()->text, "32");
}

} // namespace
