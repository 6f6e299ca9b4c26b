/*
 * Picks the level template and has the levels controller build it. Entering the play state picks a
 * solo template by the stored index, entering the compete state takes the World Cup one, and Start
 * makes a first solo pick. Both choices end in Generate.
 */
#include "game/level_template_controller.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/base/log.hpp"

#include <algorithm>

namespace bw {

namespace {
// Builds the binding for both adding and removing, so that the two match.
Action SoloHandler(LevelTemplateController* controller) {
    return Action::Bind<&LevelTemplateController::SetSoloLevelTemplate>(controller);
}
Action WorldCupHandler(LevelTemplateController* controller) {
    return Action::Bind<&LevelTemplateController::SetWCLevelTemplate>(controller);
}
} // namespace

void LevelTemplateController::Start() {
    if (GameState::IsAlive()) {
        if (GameStateSO* play = GameState::ZarvoPlay()) {
            play->AddOnEnter(SoloHandler(this));
        }
        if (GameStateSO* compete = GameState::ZarvoCompete()) {
            compete->AddOnEnter(WorldCupHandler(this));
        }
    }
    SetSoloLevelTemplate();
}

void LevelTemplateController::OnDestroy() {
    if (GameState::IsAlive()) {
        if (GameStateSO* play = GameState::ZarvoPlay()) {
            play->RemoveOnEnter(SoloHandler(this));
        }
        if (GameStateSO* compete = GameState::ZarvoCompete()) {
            compete->RemoveOnEnter(WorldCupHandler(this));
        }
    }
}

// `count` must be at least 1, or the clamp below gets an upper bound under its lower one;
// SetSoloLevelTemplate handles an empty list before calling. A negative level index plays template
// 0.
int LevelTemplateController::TemplateIndexFor(int levelIndex, int count, int loopStartIndex) {
    const int index = std::max(levelIndex, 0);
    if (index < count) {
        return index;
    }
    // A loop start at or past the end would leave nothing to loop over: replay the last template.
    const int loopStart = std::clamp(loopStartIndex, 0, count - 1);
    // With 25 templates and a loop start of 20, index 25 gives 20 + 0 % 5 = 20, index 29 gives 24
    // and index 30 gives 20 again.
    return loopStart + (index - count) % (count - loopStart);
}

void LevelTemplateController::SetSoloLevelTemplate() {
    if (soloLevelTemplates.empty()) {
        engine::Log::Error("No solo level prefabs set", this);
        // Falls back on the World Cup template instead of indexing an empty list.
        SetWCLevelTemplate();
        return;
    }
    const int count = static_cast<int>(soloLevelTemplates.size());
    const int index = TemplateIndexFor(BreezeWayShared::CurrentLevelIndex(), count, soloLevelLoopStartIndex);
    Generate(soloLevelTemplates[static_cast<std::size_t>(index)]);
}

void LevelTemplateController::SetWCLevelTemplate() {
    Generate(wcLevelTemplate);
}

void LevelTemplateController::OnForcedLevel() {
    // Replaces the current level index, so later solo picks start from the forced level too.
    BreezeWayShared::SetCurrentLevelIndex(forcedLevelIndex);
    SetSoloLevelTemplate();
}

void LevelTemplateController::Generate(const engine::Ref<engine::GameObject>& levelTemplate) {
    if (levelsController == nullptr) {
        engine::Log::Error("LevelTemplateController has no levels controller", this);
        return;
    }
    // Assigned first because GenerateCurrent reads it; it also stays in place for the rebuilds on
    // return to home.
    levelsController->levelTemplate = levelTemplate;
    levelsController->GenerateCurrent();
}

} // namespace bw
