#pragma once

#include "game/levels_controller.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

#include <vector>

namespace bw {

// Chooses the live level template: the solo template of the stored level index on the solo home, the
// World Cup template on the competition screen. Past the last solo template the game loops over the
// templates from `soloLevelLoopStartIndex` on.
class LevelTemplateController : public engine::Component {
public:
    engine::Ref<engine::GameObject> wcLevelTemplate;
    std::vector<engine::Ref<engine::GameObject>> soloLevelTemplates;
    int soloLevelLoopStartIndex = 20;
    engine::Ref<LevelsController> levelsController;
    int forcedLevelIndex = 0;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("wcLevelTemplate", &LevelTemplateController::wcLevelTemplate),
        engine::Setting("soloLevelTemplates", &LevelTemplateController::soloLevelTemplates),
        engine::Setting("soloLevelLoopStartIndex", &LevelTemplateController::soloLevelLoopStartIndex),
        engine::Setting("levelsController", &LevelTemplateController::levelsController),
        engine::Setting("forcedLevelIndex", &LevelTemplateController::forcedLevelIndex));

    void SetSoloLevelTemplate();
    void SetWCLevelTemplate();
    // Debugging aid: plays the solo level `forcedLevelIndex`.
    void OnForcedLevel();

    // The template index that a stored level index plays, given `count` templates.
    static int TemplateIndexFor(int levelIndex, int count, int loopStartIndex);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Generate(const engine::Ref<engine::GameObject>& levelTemplate);
};

} // namespace bw
