/*
 * Recolours the fog, floor, cubes, trail and sky from a palette that moves on one entry every
 * changeEveryXLevels levels. OnEnable records a look to return to, applies the entry for the
 * current level and starts listening to two game states. Entering play may bring in a new entry,
 * while entering compete or disabling the component brings the recorded look back. Both paths end
 * in Write.
 */
#include "game/solo_color_controller.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/color_extensions.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace bw {
namespace {

void SetColor(engine::Material* material, const engine::Color& color) {
    if (material != nullptr) {
        material->SetColor(color);
    }
}

void SetFloat(engine::Material* material, int id, float value) {
    if (material != nullptr) {
        material->SetFloat(id, value);
    }
}

} // namespace

// The values are matched to Look's fields by position, so their order matters. The cube colour and
// its shade appear twice, the second time as the two ends of the trail.
SoloColorController::Look SoloColorController::LookOf(const SoloLevelColors& entry) {
    const engine::Color floorShade = ColorExtensions::DarkenAndIntensify(entry.floorColor, SHADE_AMOUNT);
    const engine::Color cubeShade = ColorExtensions::DarkenAndIntensify(entry.cubeColor, SHADE_AMOUNT);
    return {entry.fogColor,  entry.floorColor, floorShade,   entry.cubeColor,   cubeShade,
            entry.cubeColor, cubeShade,        entry.skyHue, entry.skyExposure, entry.skyContrast};
}

void SoloColorController::OnEnable() {
    if (!IsUsable()) {
        engine::Log::Error("SoloColorController: the palette needs entries and a positive changeEveryXLevels",
                           this);
        return;
    }
    _initialLevelLook = LookOf(colors.front());
    // The trail's own colours must be read before ChangeSoloColors below replaces its gradient.
    if (playerTrail) {
        _initialLevelLook.trailStart = playerTrail->startColor();
        _initialLevelLook.trailEnd = playerTrail->endColor();
    }
    _recorded = true;
    ChangeSoloColors(false);
    HearStates(true);
}

void SoloColorController::OnDisable() {
    // Still false when OnEnable gave up on an unusable palette: no handlers were added and there
    // is no look to restore.
    if (!_recorded) {
        return;
    }
    HearStates(false);
    ResetToInitialColors();
    _recorded = false;
}

void SoloColorController::HearStates(bool hear) {
    // Asking a state machine that is gone (the scene being unloaded) would make a new one.
    if (!GameState::IsAlive()) {
        return;
    }
    // One routine both adds and removes, so the pairs of state and handler listed below cannot
    // differ between the two.
    const auto set = [hear](GameStateSO* state, const Action& handler) {
        if (state == nullptr) {
            return;
        }
        if (hear) {
            state->AddOnEnter(handler);
        } else {
            state->RemoveOnEnter(handler);
        }
    };
    set(GameState::ZarvoPlay(), Action::Bind<&SoloColorController::OnZarvoPlay>(this));
    set(GameState::ZarvoCompete(), Action::Bind<&SoloColorController::ResetToInitialColors>(this));
}

// Guards colors.front() and the divisions by the entry count and by changeEveryXLevels, none of
// which would work with zero.
bool SoloColorController::IsUsable() const {
    return !colors.empty() && changeEveryXLevels > 0;
}

void SoloColorController::ChangeSoloColors(bool forceNext) {
    if (!IsUsable()) {
        return;
    }
    const long long count = static_cast<long long>(colors.size());
    // With 4 entries and a change every 3 levels, level index 7 gives step 2, and index 13 gives
    // step 4, which wraps to entry 0. A forced step counts on from the current entry instead of
    // the level.
    const long long step = forceNext ? static_cast<long long>(currentIndex) + 1
                                     : BreezeWayShared::CurrentLevelIndex() / changeEveryXLevels;
    // A negative stored index still lands on an entry.
    currentIndex = static_cast<int>(((step % count) + count) % count);
    Write(LookOf(colors[static_cast<std::size_t>(currentIndex)]));
}

void SoloColorController::OnZarvoPlay() {
    // With a change every 3 levels this passes at indices 0, 3 and 6; in between, nothing is
    // written.
    if (IsUsable() && BreezeWayShared::CurrentLevelIndex() % changeEveryXLevels == 0) {
        ChangeSoloColors(false);
    }
}

void SoloColorController::ResetToInitialColors() {
    if (_recorded) {
        Write(_initialLevelLook);
    }
}

void SoloColorController::Write(const Look& look) {
    engine::RenderSettings::SetFogColor(look.fog);
    SetColor(floorTop.get(), look.floorTop);
    SetColor(floorSide.get(), look.floorSide);
    SetColor(cubeFace.get(), look.cubeFace);
    SetColor(cubeEdge.get(), look.cubeEdge);
    if (playerTrail) {
        playerTrail->colorGradient = engine::Gradient::Between(look.trailStart, look.trailEnd);
    }
    SetFloat(sky.get(), Hue, look.skyHue);
    SetFloat(sky.get(), Exposure, look.skyExposure);
    SetFloat(sky.get(), Contrast, look.skyContrast);
}

} // namespace bw
