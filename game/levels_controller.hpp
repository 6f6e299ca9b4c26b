#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// Keeps exactly one live level: a fresh copy of `levelTemplate` under `levelParent`, rebuilt on every
// return to home. A replaced level is deactivated at once and destroyed a second later, so the swap does
// not stall its frame.
class LevelsController : public engine::Component {
public:
    static constexpr float OLD_LEVEL_DESTROY_DELAY_SEC = 1.0f;

    engine::Ref<engine::GameObject> levelTemplate;
    engine::Ref<engine::Transform> levelParent;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("levelTemplate", &LevelsController::levelTemplate),
                             engine::Setting("levelParent", &LevelsController::levelParent));

    void GenerateCurrent();
    engine::GameObject* currentLevelObject() const { return _currentLevelObject.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _currentLevelObject;
    bool _subscribed = false;
};

} // namespace bw
