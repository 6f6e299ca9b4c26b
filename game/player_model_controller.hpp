#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/animator.hpp"
#include "platform/engine/tween/tween.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// Shows the rider model of the rarity mode: a High model between runs, a Low one during a run (Practice
// has one model for both). At level start the holder turns from its pose between runs to face the track.
class PlayerModelController : public engine::Component {
public:
    static constexpr float TURN_DURATION_SEC = 0.25f;

    engine::Ref<engine::GameObject> practiceModel;
    engine::Ref<engine::GameObject> commonHighModel;
    engine::Ref<engine::GameObject> commonLowModel;
    engine::Ref<engine::GameObject> limitedHighModel;
    engine::Ref<engine::GameObject> limitedLowModel;
    engine::Ref<engine::GameObject> epicHighModel;
    engine::Ref<engine::GameObject> epicLowModel;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("practiceModel", &PlayerModelController::practiceModel),
                             engine::Setting("commonHighModel", &PlayerModelController::commonHighModel),
                             engine::Setting("commonLowModel", &PlayerModelController::commonLowModel),
                             engine::Setting("limitedHighModel", &PlayerModelController::limitedHighModel),
                             engine::Setting("limitedLowModel", &PlayerModelController::limitedLowModel),
                             engine::Setting("epicHighModel", &PlayerModelController::epicHighModel),
                             engine::Setting("epicLowModel", &PlayerModelController::epicLowModel));

    // The animation controller of the current model, looked up among its descendants when none is cached.
    engine::Animator* CurrentAC();
    engine::GameObject* CurrentModel() const { return _currentModel.get(); }

    void ChangeMode(Rarity mode);
    void ChangeMode(Rarity mode, bool isInGame);
    void OnReset();
    void OnLevelStart();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::GameObject* ModelFor(Rarity mode, bool isInGame) const;
    void SetYRotation(float yDeg);

    engine::Ref<engine::Animator> _currentAC;
    engine::Ref<engine::GameObject> _currentModel;
    float _initialYRotation = 0.0f;
    engine::Tween _turn;
};

} // namespace bw
