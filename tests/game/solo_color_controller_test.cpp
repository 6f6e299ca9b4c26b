/*
 * Checks how a palette of five colour entries is applied to fog, floor, cube, sky and trail as the
 * solo level changes. The fixture builds the controller on an inactive object, fills in its
 * materials and trail, and lets each test store a level index and then activate it. From there the
 * tests drive it by direct calls or by raising the enter events of two game states, and read the
 * results back from the materials. The level index and the fog live in static state, so the order
 * of storing the index and triggering the controller matters.
 */
#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/color_extensions.hpp"
#include "game/solo_color_controller.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/game/temp_prefs_store.hpp"
#include "toolbox/game_state_so.hpp"

#include <gtest/gtest.h>

namespace {

using bw::BreezeWayShared;
using bw::ColorExtensions;
using bw::SoloColorController;
using bw::SoloLevelColors;
using engine::Color;

// Entry k: floor grey k/10, cube red k/10, fog blue k/10, sky hue 10 k: every entry tells itself apart.
SoloLevelColors Entry(int k) {
    const float f = static_cast<float>(k) / 10.0f;
    return {Color(0.0f, 0.0f, f),          Color(f, f, f), Color(f, 0.2f, 0.4f),
            10.0f * static_cast<float>(k), 1.0f + f,       2.0f + f};
}

class SoloColorControllerTest : public testing::Test {
protected:
    // The palette object is switched off before its fields are filled, so that enabling it later
    // finds entries, materials and trail in place. The gradient from green to clear gives the
    // trail colours that no entry uses, which lets a test recognise them when they are restored.
    SoloColorControllerTest() {
        gameState.zarvoPlay = zarvoPlay;
        gameState.zarvoCompete = zarvoCompete;
        palette.gameObject().SetActive(false);
        palette.colors = {Entry(0), Entry(1), Entry(2), Entry(3), Entry(4)};
        palette.sky = &Material("Sky");
        palette.floorTop = &Material("Floor Top");
        palette.floorSide = &Material("Floor Side");
        palette.cubeFace = &Material("Cube Face");
        palette.cubeEdge = &Material("Cube Edge");
        trail.colorGradient = engine::Gradient::Between(Color::green(), Color::clear());
        palette.playerTrail = &trail;
    }
    // The fog colour is static, so without this reset it would carry over into the next test in
    // the same process.
    ~SoloColorControllerTest() override { engine::RenderSettings::Reset(); }

    engine::Material& Material(const std::string& name) {
        return test.world().activeScene().AddAsset<engine::Material>(name);
    }
    // The index must be stored before activation, because enabling applies the entry for the index
    // stored at that moment.
    void Enable(int levelIndex) {
        BreezeWayShared::SetCurrentLevelIndex(levelIndex);
        palette.gameObject().SetActive(true);
    }
    // Fails unless every coloured thing shows entry `k`.
    void ExpectEntry(int k) {
        const SoloLevelColors e = Entry(k);
        EXPECT_EQ(palette.currentIndex, k);
        EXPECT_EQ(engine::RenderSettings::fogColor(), e.fogColor);
        EXPECT_EQ(palette.floorTop->color(), e.floorColor);
        // Sides and edges are derived from the entry's base colour with the same 0.1 step, so the
        // expected value goes through the same helper instead of a literal.
        EXPECT_EQ(palette.floorSide->color(), ColorExtensions::DarkenAndIntensify(e.floorColor, 0.1f));
        EXPECT_EQ(palette.cubeFace->color(), e.cubeColor);
        EXPECT_EQ(palette.cubeEdge->color(), ColorExtensions::DarkenAndIntensify(e.cubeColor, 0.1f));
        EXPECT_EQ(trail.startColor(), e.cubeColor);
        EXPECT_EQ(trail.endColor(), ColorExtensions::DarkenAndIntensify(e.cubeColor, 0.1f));
        EXPECT_FLOAT_EQ(palette.sky->GetFloat("_Hue"), e.skyHue);
        EXPECT_FLOAT_EQ(palette.sky->GetFloat("_Exposure"), e.skyExposure);
        EXPECT_FLOAT_EQ(palette.sky->GetFloat("_Contrast"), e.skyContrast);
    }

    // Members are built in this order and destroyed in reverse. The world must come before the
    // assets and components below, whose initialisers create them in it, and the constructor body
    // relies on all of them.
    bw::test::TempPrefsStore store;
    engine::LogCapture logs;
    engine::TestWorld test;
    bw::GameStateSO* zarvoPlay = &test.world().activeScene().AddAsset<bw::GameStateSO>("ZarvoPlay");
    bw::GameStateSO* zarvoCompete = &test.world().activeScene().AddAsset<bw::GameStateSO>("ZarvoCompete");
    bw::GameState& gameState = test.Add<bw::GameState>("GameState");
    engine::TrailRenderer& trail = test.Add<engine::TrailRenderer>("Trail");
    SoloColorController& palette = test.Add<SoloColorController>("Palette");
};

TEST_F(SoloColorControllerTest, TheEntryAdvancesEveryTwoLevelsAndRepeatsAfterFive) {
    // The entry is the level divided by 2, modulo 5: level 9 gives 4, and level 10 gives 5, which
    // wraps to 0.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0};
    Enable(0);
    for (int level = 0; level < 12; ++level) {
        SCOPED_TRACE(level);
        BreezeWayShared::SetCurrentLevelIndex(level);
        palette.ChangeSoloColors(false);
        ExpectEntry(expected[level]);
    }
}

TEST_F(SoloColorControllerTest, NextSoloColorsWrapsFromTheLastEntryToTheFirst) {
    // Level 8 divided by 2 selects entry 4, the last of five, so the next step has to wrap. The
    // level index stays at 8, so the steps count from the current entry and not from the level.
    Enable(8);
    ExpectEntry(4);
    palette.NextSoloColors();
    ExpectEntry(0);
    palette.NextSoloColors();
    ExpectEntry(1);
}

TEST_F(SoloColorControllerTest, TheWorldCupRestoresEntryZeroAndTheTrailAndHomeReappliesOnlyOnAPeriod) {
    Enable(4);
    ExpectEntry(2);

    // Fog, floor, cube and sky go back to entry 0, while the trail gets the gradient it had before
    // the palette coloured it, not entry 0's cube colour.
    zarvoCompete->RaiseOnEnter();
    EXPECT_EQ(engine::RenderSettings::fogColor(), Entry(0).fogColor);
    EXPECT_EQ(palette.floorTop->color(), Entry(0).floorColor);
    EXPECT_EQ(palette.cubeEdge->color(), ColorExtensions::DarkenAndIntensify(Entry(0).cubeColor, 0.1f));
    EXPECT_FLOAT_EQ(palette.sky->GetFloat("_Hue"), Entry(0).skyHue);
    EXPECT_EQ(trail.startColor(), Color::green()) << "the trail's own colours from before";
    EXPECT_EQ(trail.endColor(), Color::clear());

    // Level 7 would map to entry 3 (7 / 2), but it isn't the start of a period, so entering the
    // play state leaves the restored look alone. Level 6 maps to the same entry and is a multiple
    // of 2, so it is applied.
    BreezeWayShared::SetCurrentLevelIndex(7);
    zarvoPlay->RaiseOnEnter();
    EXPECT_EQ(palette.floorTop->color(), Entry(0).floorColor) << "7 is no multiple of 2";
    BreezeWayShared::SetCurrentLevelIndex(6);
    zarvoPlay->RaiseOnEnter();
    ExpectEntry(3);

    palette.gameObject().SetActive(false);
    EXPECT_EQ(palette.floorTop->color(), Entry(0).floorColor) << "disabling restores the look";
    zarvoPlay->RaiseOnEnter();
    EXPECT_EQ(palette.floorTop->color(), Entry(0).floorColor) << "and stops listening";
}

TEST_F(SoloColorControllerTest, AnEmptyPaletteOrAPeriodOfZeroIsRefusedWithoutDividing) {
    // The period is a divisor, so zero has to be caught first. Enabling, stepping and entering the
    // play state all run into it, yet together they log one error.
    palette.changeEveryXLevels = 0;
    Enable(5);
    palette.NextSoloColors();
    zarvoPlay->RaiseOnEnter();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SoloColorController"), 1);
    EXPECT_EQ(palette.floorTop->color(), Color::black()) << "untouched";
}

} // namespace
