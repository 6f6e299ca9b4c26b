/*
 * Builds the live level at Start, on a return to home and whenever GenerateCurrent is called
 * directly. The old level is retired first; then a copy of the current template is made under the
 * parent and its transform is reset.
 */
#include "game/levels_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/world.hpp"
#include "toolbox/transform_extensions.hpp"

namespace bw {

namespace {
Action GenerateHandler(LevelsController* controller) {
    return Action::Bind<&LevelsController::GenerateCurrent>(controller);
}
} // namespace

void LevelsController::Start() {
    ZarvoGameManager::OnReturnToHome.Add(GenerateHandler(this));
    _subscribed = true;
    GenerateCurrent();
}

void LevelsController::OnDestroy() {
    if (_subscribed) {
        ZarvoGameManager::OnReturnToHome.Remove(GenerateHandler(this));
    }
}

void LevelsController::GenerateCurrent() {
    if (engine::GameObject* old = _currentLevelObject.get()) {
        old->SetActive(false);
        engine::Destroy(*old, OLD_LEVEL_DESTROY_DELAY_SEC);
        // Cleared at once, so that without a template currentLevelObject() returns null and not a
        // level waiting to be destroyed.
        _currentLevelObject = nullptr;
    }
    if (levelTemplate == nullptr) {
        engine::Log::Error("No level prefab set", this);
        return;
    }
    engine::GameObject& level = engine::Instantiate(*levelTemplate, levelParent.get());
    _currentLevelObject = &level;
    TransformExtensions::Reset(level.transform(), true);
}

} // namespace bw
